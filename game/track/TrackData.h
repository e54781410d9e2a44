// One authored piece of slide: its type, its path's control points in its own frame (starting at the
// origin and running towards +z), its slide mesh and where its decorations stand.
#pragma once

#include "game/track/TrackTypes.h"

#include "assets/DataAsset.h"
#include "assets/FieldChecks.h"
#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "render/Mesh.h"
#include "spline/ControlPoint.h"

#include <cstddef>
#include <vector>

namespace Rillway {

class TrackData : public platform::DataAsset {
    RW_TYPE_NAME("Rillway.TrackData");

public:
    class DecorPoint {
    public:
        const platform::vec3& Position() const { return _position; }
        DecorType Type() const { return _type; }

        static void Describe(platform::StructFields<DecorPoint>& fields) {
            fields.Field("position", &DecorPoint::_position).Field("type", &DecorPoint::_type);
        }

    private:
        platform::vec3 _position{0.0f};
        DecorType _type = DecorType::Small;
    };

    TrackType Type() const { return _type; }
    void SetType(TrackType type) { _type = type; }
    const platform::MeshHandle& Mesh() const { return _mesh; }
    void SetMesh(platform::MeshHandle mesh) { _mesh = std::move(mesh); }
    const std::vector<platform::ControlPoint>& ControlPoints() const { return _controlPoints; }
    void SetControlPoints(std::vector<platform::ControlPoint> points) { _controlPoints = std::move(points); }
    // Empty when the piece has no decorations.
    const std::vector<DecorPoint>& DecorPoints() const { return _decorPoints; }
    void SetDecorPoints(std::vector<DecorPoint> points) { _decorPoints = std::move(points); }

    // The piece's length: the z of its last control point.
    float Length() const { return _controlPoints.empty() ? 0.0f : _controlPoints.back().position.z; }

    static void Describe(platform::StructFields<TrackData>& fields) {
        fields.Field("trackType", &TrackData::_type)
            .Field("mesh", &TrackData::_mesh)
            .Field("controlPoints", &TrackData::_controlPoints)
            .Field("decorPoints", &TrackData::_decorPoints);
    }

    // The most control points, and the longest path, that one piece may have.
    static inline const std::size_t MaxControlPoints = 1000;
    static inline const float MaxPathLength = 5000.0f;

    // At least two control points, the last one ahead of the first (the piece has a length), and a
    // path of a bounded length.
    void CheckFields(platform::FieldChecks& checks) const;

    // A piece authored without a mesh gets the slide's half-pipe swept along its own control points.
    void OnEnabled() override;

private:
    TrackType _type = TrackType::Bump;
    platform::MeshHandle _mesh;
    std::vector<platform::ControlPoint> _controlPoints;
    std::vector<DecorPoint> _decorPoints;
};

}  // namespace Rillway

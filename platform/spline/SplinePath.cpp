#include "spline/SplinePath.h"

#include "core/Math.h"
#include "scene/SceneObject.h"
#include "spline/CubicSpeed.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace platform {
namespace {

// Table accuracy, relative to a segment's control polygon length: arc length within this of the
// quadrature's, and percent-to-position interpolation off by at most this much.
constexpr double kLengthTolerance = 1e-5;
// How far a chord may stray from the curve, in length tolerances; keeps projection's coarse search on
// the right stretch of the curve.
constexpr double kStrayFactor = 100.0;
constexpr int kMaxDepth = 10;
// Base intervals split together: enough to measure side by side, few enough that the spans of their
// deepest splits stay small.
constexpr int kGroupIntervals = 8;
constexpr int kMaxBaseIntervals = 1024;
constexpr int kLeafChords = 16;
constexpr int kMaxTreeDepth = 64;  // the tree halves its runs, so int-many samples stay below 33 levels
constexpr int kNewtonSteps = 8;

glm::dvec3 ToDouble(const vec3& v) {
    return glm::dvec3(v);
}

// The square of the distance from `point` to the segment [a, b].
double SquaredDistanceToSegment(const glm::dvec3& point, const glm::dvec3& a, const glm::dvec3& b) {
    glm::dvec3 ab = b - a;
    double lengthSquared = glm::dot(ab, ab);
    double lambda = lengthSquared > 0.0 ? std::clamp(glm::dot(point - a, ab) / lengthSquared, 0.0, 1.0) : 0.0;
    glm::dvec3 offset = a + ab * lambda - point;
    return glm::dot(offset, offset);
}

inline float BoxDistanceSquared(const vec3& point, const vec3& min, const vec3& max) {
    vec3 outside = glm::max(glm::max(min - point, point - max), vec3(0.0f));
    return glm::dot(outside, outside);
}

// The squared distance from `point` to the chord from a to b, and where along the chord (0 to 1) the
// nearest point lies.
float ChordDistanceSquared(const vec3& a, const vec3& b, const vec3& point, float& lambda) {
    vec3 ab = b - a;
    float lengthSquared = glm::dot(ab, ab);
    lambda = lengthSquared > 0.0f ? std::clamp(glm::dot(point - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    vec3 offset = a + ab * lambda - point;
    return glm::dot(offset, offset);
}

// `up` made perpendicular to the unit `forward`, with fallbacks when the two are parallel.
vec3 Perpendicular(const vec3& up, const vec3& forward, const vec3& fallback) {
    for (const vec3& candidate : {up, fallback, kVecUp, kVecForward}) {
        vec3 perpendicular = candidate - glm::dot(candidate, forward) * forward;
        float length = glm::length(perpendicular);
        if (length > 1e-4f * std::max(1.0f, glm::length(candidate))) return perpendicular / length;
    }
    return kVecRight;
}

vec3 SafeNormalize(const vec3& v, const vec3& fallback) {
    float length = glm::length(v);
    return length > 1e-12f ? v / length : fallback;
}

// The arc lengths of the two halves of [a0, b0] and of [a1, b1], side by side.
void MeasureHalves(const CubicSpeed& speed, double a0, double b0, double a1, double b1, double (&halves)[4]) {
    const double middle0 = 0.5 * (a0 + b0);
    const double middle1 = 0.5 * (a1 + b1);
    speed.FourArcLengths({a0, middle0}, {middle0, b0}, {a1, middle1}, {middle1, b1}, halves);
}

bool SamePoint(const ControlPoint& a, const ControlPoint& b) {
    return a.position == b.position && a.color == b.color && a.normal == b.normal && a.size == b.size &&
           a.tangent == b.tangent && a.tangent2 == b.tangent2 && a.type == b.type;
}

}  // namespace

void SplinePath::OnCreate() {
    if (!_built) Rebuild();
}

void SplinePath::EnsureBuilt() const {
    // Points read from a document before creation: build on first use.
    if (!_built) const_cast<SplinePath*>(this)->Rebuild();
}

void SplinePath::SetPoints(std::vector<ControlPoint> points, Space space) {
    if (space == Space::World) {
        const glm::mat4& localToWorld = GetTransform().LocalToWorldMatrix();
        glm::mat4 worldToLocal = glm::inverse(localToWorld);
        glm::mat3 normalToLocal = glm::inverseTranspose(glm::mat3(worldToLocal));
        for (ControlPoint& point : points) {
            point.position = vec3(worldToLocal * vec4(point.position, 1.0f));
            point.tangent = vec3(worldToLocal * vec4(point.tangent, 1.0f));
            point.tangent2 = vec3(worldToLocal * vec4(point.tangent2, 1.0f));
            point.normal = SafeNormalize(normalToLocal * point.normal, point.normal);
        }
    }
    _points = std::move(points);
    _pointsVersion = NextPointsVersion();
    Rebuild();
}

std::uint64_t SplinePath::NextPointsVersion() {
    static thread_local std::uint64_t versions = 0;
    return ++versions;
}

ControlPoint SplinePath::GetPoint(int index, Space space) const {
    ControlPoint point = _points.at(static_cast<std::size_t>(index));
    if (space == Space::World) {
        const glm::mat4& localToWorld = World().localToWorld;
        const glm::mat3& normalToWorld = World().normalToWorld;
        point.position = vec3(localToWorld * vec4(point.position, 1.0f));
        point.tangent = vec3(localToWorld * vec4(point.tangent, 1.0f));
        point.tangent2 = vec3(localToWorld * vec4(point.tangent2, 1.0f));
        point.normal = SafeNormalize(normalToWorld * point.normal, point.normal);
    }
    return point;
}

vec3 SplinePath::GetPointPosition(int index, Space space) const {
    const vec3& position = _points.at(static_cast<std::size_t>(index)).position;
    if (space != Space::World) return position;
    return vec3(GetTransform().LocalToWorldMatrix() * vec4(position, 1.0f));
}

// ---- The sample table ----

void SplinePath::Rebuild() {
    if (_built && _builtSampleRate == _sampleRate &&
        std::equal(_points.begin(), _points.end(), _builtPoints.begin(), _builtPoints.end(), SamePoint)) {
        return;
    }
    _built = true;
    _builtPoints = _points;
    _builtSampleRate = _sampleRate;
    _segments.clear();
    _samples.clear();
    _tree.clear();
    _pointDistance.assign(_points.size(), 0.0);
    _length = 0.0;
    if (_points.empty()) return;

    // The base intervals of every segment first, so that the table is reserved once: bends and uneven
    // handles split the slide's base intervals into about three or four samples each.
    _segments.reserve(_points.size() - 1);
    struct Base {
        int intervals;
        double tolerance;
    };
    std::vector<Base> bases;
    bases.reserve(_points.size() - 1);
    std::size_t baseSamples = 1;
    for (std::size_t i = 0; i + 1 < _points.size(); ++i) {
        const ControlPoint& from = _points[i];
        const ControlPoint& to = _points[i + 1];
        _segments.push_back(CubicBezier{ToDouble(from.position), ToDouble(from.tangent2), ToDouble(to.tangent),
                                        ToDouble(to.position)});
        double polygon = _segments.back().PolygonLength();
        double wanted = std::isfinite(_sampleRate) ? std::ceil(polygon * std::max(0.0f, _sampleRate)) : 1.0;
        bases.push_back(Base{static_cast<int>(std::clamp(wanted, 1.0, static_cast<double>(kMaxBaseIntervals))),
                             std::max(polygon * kLengthTolerance, 1e-9)});
        baseSamples += static_cast<std::size_t>(bases.back().intervals);
    }
    _samples.reserve(4 * baseSamples);

    _samples.push_back(Sample{0.0, 0.0, _points[0].position});
    std::vector<Span> spans;
    for (std::size_t i = 0; i < _segments.size(); ++i) {
        const CubicBezier& curve = _segments[i];
        const CubicSpeed speed(curve);
        const int intervals = bases[i].intervals;
        for (int first = 0; first < intervals; first += kGroupIntervals) {
            const int count = std::min(kGroupIntervals, intervals - first);
            SplitIntervals(curve, speed, first, count, intervals, bases[i].tolerance, spans);
            AppendSamples(static_cast<int>(i), spans, count);
        }
        _pointDistance[i + 1] = _samples.back().distance;
    }
    _length = _samples.back().distance;
    _tree.reserve(2 * (_samples.size() / kLeafChords + 1));
    BuildTree(0, static_cast<int>(_samples.size()) - 1);
}

// Splits the base intervals [firstInterval, firstInterval + count) of a segment cut into `intervals`
// until, in each part, the quadrature has converged, the length grows evenly with the parameter (so that
// interpolating between samples lands where the percent says) and the chord hugs the curve. The spans
// begin with the base intervals in order; a split span's halves follow, the nearer first.
//
// The spans are split a generation at a time and each generation is measured four intervals side by
// side, so that no measure waits for the one before it.
void SplinePath::SplitIntervals(const CubicBezier& curve, const CubicSpeed& speed, int firstInterval, int count,
                                int intervals, double tolerance, std::vector<Span>& spans) {
    auto edge = [intervals](int j) { return j >= intervals ? 1.0 : static_cast<double>(j) / intervals; };
    spans.clear();
    glm::dvec3 start = curve.Point(edge(firstInterval));
    for (int j = firstInterval; j < firstInterval + count; ++j) {
        glm::dvec3 end = curve.Point(edge(j + 1));
        spans.push_back(Span{edge(j), edge(j + 1), start, end, 0.0, 0.0, 0.0, 0, -1});
        start = end;
    }
    // The base intervals' lengths, four at a time; lanes past the last measure [1, 1].
    for (int k = 0; k < count; k += 4) {
        auto lane = [&](int n) {
            return k + n < count ? CubicSpeed::Interval{spans[k + n].a, spans[k + n].b}
                                 : CubicSpeed::Interval{1.0, 1.0};
        };
        double lengths[4];
        speed.FourArcLengths(lane(0), lane(1), lane(2), lane(3), lengths);
        for (int n = 0; n < 4 && k + n < count; ++n) spans[k + n].length = lengths[n];
    }
    // The halves of spans [from, spans.size()), two spans at a time.
    auto measureHalves = [&speed, &spans](std::size_t from) {
        for (std::size_t k = from; k < spans.size(); k += 2) {
            Span& near = spans[k];
            const bool pair = k + 1 < spans.size();
            double halves[4];
            MeasureHalves(speed, near.a, near.b, pair ? spans[k + 1].a : 1.0, pair ? spans[k + 1].b : 1.0, halves);
            near.first = halves[0];
            near.second = halves[1];
            if (pair) {
                spans[k + 1].first = halves[2];
                spans[k + 1].second = halves[3];
            }
        }
    };
    measureHalves(0);

    std::size_t generation = 0;
    while (generation < spans.size()) {
        const std::size_t next = spans.size();
        for (std::size_t k = generation; k < next; ++k) {
            const Span span = spans[k];
            if (span.depth >= kMaxDepth) continue;
            const double middle = 0.5 * (span.a + span.b);
            const glm::dvec3 middlePoint = curve.Point(middle);
            const bool refine = std::fabs(span.first + span.second - span.length) > tolerance ||
                                0.5 * std::fabs(span.first - span.second) > tolerance ||
                                SquareRootAbove(SquaredDistanceToSegment(middlePoint, span.from, span.to),
                                                tolerance * kStrayFactor);
            if (!refine) continue;
            spans[k].halves = static_cast<int>(spans.size());
            spans.push_back(Span{span.a, middle, span.from, middlePoint, span.first, 0.0, 0.0, span.depth + 1, -1});
            spans.push_back(Span{middle, span.b, middlePoint, span.to, span.second, 0.0, 0.0, span.depth + 1, -1});
        }
        measureHalves(next);
        generation = next;
    }
}

// Appends a sample at the far end of every unsplit span, in order along the curve, from the spans of
// `count` base intervals that SplitIntervals made.
void SplinePath::AppendSamples(int segment, const std::vector<Span>& spans, int count) {
    int pending[kMaxDepth + 2];  // a split leaves one more pending span per level
    for (int base = 0; base < count; ++base) {
        int top = 0;
        pending[top++] = base;
        while (top > 0) {
            const Span& span = spans[static_cast<std::size_t>(pending[--top])];
            if (span.halves >= 0) {
                pending[top++] = span.halves + 1;
                pending[top++] = span.halves;
                continue;
            }
            double u = span.b >= 1.0 ? static_cast<double>(segment + 1) : segment + span.b;
            _samples.push_back(Sample{u, _samples.back().distance + span.first + span.second, vec3(span.to)});
        }
    }
}

// Splits the samples [first, last] in halves down to short runs; returns the node's index.
int SplinePath::BuildTree(int first, int last) {
    int index = static_cast<int>(_tree.size());
    _tree.push_back(Node{_samples[first].position, _samples[first].position, first, last});
    if (last - first > kLeafChords) {
        int middle = first + (last - first) / 2;
        int left = BuildTree(first, middle);
        int right = BuildTree(middle, last);
        Node& node = _tree[index];
        node.left = left;
        node.right = right;
        node.min = glm::min(_tree[left].min, _tree[right].min);
        node.max = glm::max(_tree[left].max, _tree[right].max);
    } else {
        Node& node = _tree[index];
        for (int k = first; k <= last; ++k) {
            node.min = glm::min(node.min, _samples[k].position);
            node.max = glm::max(node.max, _samples[k].position);
        }
    }
    return index;
}

int SplinePath::SampleCount() const {
    EnsureBuilt();
    return static_cast<int>(_samples.size());
}

// ---- Measures ----

const SplinePath::WorldMatrices& SplinePath::World() const {
    const glm::mat4& localToWorld = GetTransform().LocalToWorldMatrix();
    if (!_worldKnown || std::memcmp(&localToWorld, &_world.localToWorld, sizeof localToWorld) != 0) {
        _world.localToWorld = localToWorld;
        _world.worldToLocal = glm::inverse(localToWorld);
        _world.normalToWorld = glm::inverseTranspose(glm::mat3(localToWorld));
        _world.scale = std::cbrt(std::fabs(glm::determinant(glm::mat3(localToWorld))));
        _worldKnown = true;
    }
    return _world;
}

float SplinePath::WorldScale() const { return World().scale; }

float SplinePath::CalculateLength() const {
    EnsureBuilt();
    return static_cast<float>(_length * WorldScale());
}

float SplinePath::CalculateLength(double fromPercent, double toPercent) const {
    double span = std::fabs(std::clamp(toPercent, 0.0, 1.0) - std::clamp(fromPercent, 0.0, 1.0));
    return static_cast<float>(span * CalculateLength());
}

double SplinePath::GetPointPercent(int index) const {
    EnsureBuilt();
    double distance = _pointDistance.at(static_cast<std::size_t>(index));
    return _length > 0.0 ? std::min(1.0, distance / _length) : 0.0;
}

double SplinePath::Travel(double fromPercent, float distance, SplineDirection direction) const {
    double from = std::clamp(fromPercent, 0.0, 1.0);
    double length = CalculateLength();
    if (length <= 0.0) return from;
    double step = static_cast<double>(distance) / length;
    return std::clamp(direction == SplineDirection::Forward ? from + step : from - step, 0.0, 1.0);
}

// ---- Sampling ----

int SplinePath::SegmentOfChord(int chord) const {
    int segment = static_cast<int>(std::floor(_samples[chord].u));
    return std::min(segment, static_cast<int>(_segments.size()) - 1);
}

SplineSample SplinePath::Evaluate(double percent) const {
    EnsureBuilt();
    if (_points.empty()) return EmptySample();
    if (_segments.empty() || _length <= 0.0) return SinglePointSample();

    double clamped = std::clamp(percent, 0.0, 1.0);
    double distance = clamped * _length;
    auto after = std::upper_bound(_samples.begin(), _samples.end(), distance,
                                  [](double d, const Sample& sample) { return d < sample.distance; });
    int chord = static_cast<int>(after - _samples.begin()) - 1;
    chord = std::clamp(chord, 0, static_cast<int>(_samples.size()) - 2);
    const Sample& a = _samples[chord];
    const Sample& b = _samples[chord + 1];
    double span = b.distance - a.distance;
    double lambda = span > 0.0 ? std::clamp((distance - a.distance) / span, 0.0, 1.0) : 0.0;
    int segment = SegmentOfChord(chord);
    double t = std::min(1.0, a.u + lambda * (b.u - a.u) - segment);
    SplineSample sample = SampleAt(segment, t, distance);
    sample.percent = clamped;
    return sample;
}

SplineSample SplinePath::SampleAt(int segment, double t, double distance) const {
    const CubicBezier& curve = _segments[static_cast<std::size_t>(segment)];
    const ControlPoint& from = _points[static_cast<std::size_t>(segment)];
    const ControlPoint& to = _points[static_cast<std::size_t>(segment) + 1];

    // Direction of travel; where the speed vanishes (a handle on its point) the curve leaves along the
    // second derivative, and a segment with every handle on one spot along its chord.
    glm::dvec3 direction = curve.Derivative(t);
    double smallest = 1e-9 * std::max(curve.PolygonLength(), 1e-12);
    if (glm::length(direction) <= smallest) {
        direction = curve.SecondDerivative(t) * (t < 0.5 ? 1.0 : -1.0);
        if (glm::length(direction) <= smallest) direction = curve.p3 - curve.p0;
    }

    const glm::mat4& localToWorld = GetTransform().LocalToWorldMatrix();
    glm::mat3 linear(localToWorld);
    float ft = static_cast<float>(t);
    SplineSample sample;
    sample.position = PositionAt(segment, t);
    sample.forward = SafeNormalize(linear * vec3(direction), GetTransform().Forward());
    vec3 normal = World().normalToWorld * glm::mix(from.normal, to.normal, ft);
    sample.up = Perpendicular(normal, sample.forward, GetTransform().Up());
    sample.size = from.size + (to.size - from.size) * ft;
    sample.color = Lerp(from.color, to.color, ft);
    sample.percent = _length > 0.0 ? std::clamp(distance / _length, 0.0, 1.0) : 0.0;
    return sample;
}

vec3 SplinePath::PositionAt(int segment, double t) const {
    const CubicBezier& curve = _segments[static_cast<std::size_t>(segment)];
    return vec3(GetTransform().LocalToWorldMatrix() * vec4(vec3(curve.Point(t)), 1.0f));
}

SplineSample SplinePath::SinglePointSample() const {
    const ControlPoint& point = _points.front();
    const glm::mat4& localToWorld = GetTransform().LocalToWorldMatrix();
    glm::mat3 linear(localToWorld);
    vec3 handle = point.tangent2 - point.position;
    if (glm::length(handle) <= 1e-6f) handle = point.position - point.tangent;
    SplineSample sample;
    sample.position = vec3(localToWorld * vec4(point.position, 1.0f));
    sample.forward = SafeNormalize(linear * handle, GetTransform().Forward());
    sample.up =
        Perpendicular(glm::inverseTranspose(linear) * point.normal, sample.forward, GetTransform().Up());
    sample.size = point.size;
    sample.color = point.color;
    sample.percent = 0.0;
    return sample;
}

SplineSample SplinePath::EmptySample() const {
    SplineSample sample;
    sample.position = GetTransform().Position();
    sample.forward = GetTransform().Forward();
    sample.up = GetTransform().Up();
    return sample;
}

// ---- Projection ----

SplinePath::Refined SplinePath::RefineOnChord(int chord, double lambda, const glm::dvec3& target) const {
    int segment = SegmentOfChord(chord);
    const CubicBezier& curve = _segments[static_cast<std::size_t>(segment)];
    double t0 = _samples[chord].u - segment;
    double t1 = std::min(1.0, _samples[chord + 1].u - segment);
    double span = t1 - t0;
    double lo = std::max(0.0, t0 - span);
    double hi = std::min(1.0, t1 + span);

    // Newton's method on d/dt |B(t) - target|^2 / 2, kept inside the chord's neighbourhood; the best
    // iterate wins, so a step that overshoots can never make the answer worse than the chord's.
    double t = t0 + lambda * span;
    glm::dvec3 offset = curve.Point(t) - target;
    Refined best{segment, t, glm::dot(offset, offset)};
    for (int step = 0; step < kNewtonSteps; ++step) {
        glm::dvec3 first = curve.Derivative(t);
        double slope = glm::dot(offset, first);
        double curvature = glm::dot(first, first) + glm::dot(offset, curve.SecondDerivative(t));
        if (curvature <= 0.0) break;
        double next = std::clamp(t - slope / curvature, lo, hi);
        if (next == t) break;
        t = next;
        offset = curve.Point(t) - target;
        double distanceSquared = glm::dot(offset, offset);
        if (distanceSquared < best.distanceSquared) best = Refined{segment, t, distanceSquared};
    }
    return best;
}

double SplinePath::DistanceAt(int segment, double t, int nearChord) const {
    double u = segment + t;
    int chord = nearChord;
    int lastChord = static_cast<int>(_samples.size()) - 2;
    while (chord > 0 && u < _samples[chord].u) --chord;
    while (chord < lastChord && u > _samples[chord + 1].u) ++chord;
    const Sample& a = _samples[chord];
    const Sample& b = _samples[chord + 1];
    double span = b.u - a.u;
    double lambda = span > 0.0 ? std::clamp((u - a.u) / span, 0.0, 1.0) : 0.0;
    return a.distance + lambda * (b.distance - a.distance);
}

SplineSample SplinePath::Project(const vec3& worldPoint) const {
    EnsureBuilt();
    if (_points.empty()) return EmptySample();
    if (_segments.empty()) return SinglePointSample();
    const Nearest nearest = FindNearest(worldPoint);
    return SampleAt(nearest.segment, nearest.t, DistanceAt(nearest.segment, nearest.t, nearest.chord));
}

vec3 SplinePath::ProjectPosition(const vec3& worldPoint) const {
    EnsureBuilt();
    if (_points.empty()) return EmptySample().position;
    if (_segments.empty()) return SinglePointSample().position;
    const Nearest nearest = FindNearest(worldPoint);
    return PositionAt(nearest.segment, nearest.t);
}

SplinePath::Nearest SplinePath::FindNearest(const vec3& worldPoint) const {
    vec3 local = vec3(World().worldToLocal * vec4(worldPoint, 1.0f));

    // Coarse: the nearest chord of the sample polyline, walking the box tree nearer child first and
    // skipping every box that lies farther than the best chord so far. Of chords equally near, the first
    // one met wins.
    //
    // Points asked about follow each other closely (a rider, frame after frame), so the chord found last
    // time bounds how near the nearest chord is: boxes well beyond that bound hold no chord that could
    // win and are skipped from the start. Skipping them leaves the walk's order and its answer as they
    // were; the bound's margin (twice the distance and a unit more) is far above the rounding of the box
    // and chord distances.
    const int lastChord = static_cast<int>(_samples.size()) - 2;
    float bound = std::numeric_limits<float>::infinity();
    if (_lastNearestChord >= 0 && _lastNearestChord <= lastChord) {
        float lambda = 0.0f;
        const int k = _lastNearestChord;
        bound = 4.0f * ChordDistanceSquared(_samples[k].position, _samples[k + 1].position, local, lambda) + 1.0f;
    }
    float bestSquared = std::numeric_limits<float>::infinity();
    int bestChord = 0;
    float bestLambda = 0.0f;
    struct Pending {
        int node;
        float boxSquared;  // the node's box distance
    };
    Pending stack[kMaxTreeDepth];
    int depth = 0;
    stack[depth++] = Pending{0, BoxDistanceSquared(local, _tree[0].min, _tree[0].max)};
    while (depth > 0) {
        const Pending next = stack[--depth];
        if (next.boxSquared >= bestSquared || next.boxSquared > bound) continue;
        const Node& node = _tree[next.node];
        if (node.left < 0) {
            for (int k = node.first; k < node.last; ++k) {
                const vec3& a = _samples[k].position;
                const vec3& b = _samples[k + 1].position;
                float lambda = 0.0f;
                float distanceSquared = ChordDistanceSquared(a, b, local, lambda);
                if (distanceSquared < bestSquared) {
                    bestSquared = distanceSquared;
                    bestChord = k;
                    bestLambda = lambda;
                }
            }
            continue;
        }
        const Node& left = _tree[node.left];
        const Node& right = _tree[node.right];
        const float leftSquared = BoxDistanceSquared(local, left.min, left.max);
        const float rightSquared = BoxDistanceSquared(local, right.min, right.max);
        // The nearer child goes on top, to be searched first.
        if (leftSquared <= rightSquared) {
            stack[depth++] = Pending{node.right, rightSquared};
            stack[depth++] = Pending{node.left, leftSquared};
        } else {
            stack[depth++] = Pending{node.left, leftSquared};
            stack[depth++] = Pending{node.right, rightSquared};
        }
    }
    _lastNearestChord = bestChord;

    // Fine: the exact nearest point of the curve around that chord; at a segment's end, the neighbouring
    // segment is tried as well.
    glm::dvec3 target = ToDouble(local);
    Refined best = RefineOnChord(bestChord, bestLambda, target);
    if (best.t <= 0.0 && bestChord > 0 && SegmentOfChord(bestChord - 1) != best.segment) {
        Refined other = RefineOnChord(bestChord - 1, 1.0, target);
        if (other.distanceSquared < best.distanceSquared) best = other;
    } else if (best.t >= 1.0 && bestChord < lastChord && SegmentOfChord(bestChord + 1) != best.segment) {
        Refined other = RefineOnChord(bestChord + 1, 0.0, target);
        if (other.distanceSquared < best.distanceSquared) best = other;
    }
    return Nearest{best.segment, best.t, bestChord};
}

}  // namespace platform

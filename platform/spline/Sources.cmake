# spline: paths of cubic Bezier segments through control points, their sample table, and the follower.
platform_module(spline USES core scene assets SOURCES
  CubicSpeed.cpp
  SplinePath.cpp
  SplineFollower.cpp
)

# spline: paths of cubic Bezier segments through control points, their sample table, and the follower.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SplinePath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SplineFollower.cpp
)

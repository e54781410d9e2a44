target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Image.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoundedImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShapeSprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiOverlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiSdlInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiShapes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiText.cpp
)

# Text through SDL2_ttf, kept private to the platform layer.
find_package(SDL2_ttf REQUIRED)
target_link_libraries(platform PRIVATE SDL2_ttf::SDL2_ttf)

# ui: canvases, rectangles, images and sprites, text, buttons, UI groups, pointer routing, the screen,
# masks, scroll views and vertical lists, and the UI's overlay handed to the renderer.
platform_module(ui USES core scene assets render SOURCES
  Button.cpp
  Canvas.cpp
  Image.cpp
  RoundedImage.cpp
  Screen.cpp
  ScrollRect.cpp
  ShapeSprite.cpp
  UiOverlay.cpp
  UiSdlInput.cpp
  UiShapes.cpp
  UiSystem.cpp
  UiText.cpp
  VerticalLayout.cpp
)

# Text through SDL2_ttf, and SDL's input events, kept private to the module.
find_package(SDL2_ttf REQUIRED)
target_link_libraries(platform_ui PRIVATE SDL2_ttf::SDL2_ttf SDL2::SDL2)

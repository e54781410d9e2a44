# ads: the ad-mediation SDK (the house-ad network and its scripted test double).
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AdMediation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HouseAdCatalog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HouseAdNetwork.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HouseAdOverlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScriptedAdMediation.cpp
)

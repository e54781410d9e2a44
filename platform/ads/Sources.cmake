# ads: the ad-mediation SDK: the house-ad network (its full-screen card and banner strip drawn with the
# UI) and its scripted test double.
platform_module(ads USES core scene assets io ui SOURCES
  AdMediation.cpp
  HouseAdCatalog.cpp
  HouseAdNetwork.cpp
  HouseAdOverlay.cpp
  ScriptedAdMediation.cpp
)

# assets: the packaged resources folder, documents, the type registry and templates; the asset
# database is the scene runtime's content (scene reading and cloning).
platform_module(assets USES core scene SOURCES
  AssetDatabase.cpp
  Documents.cpp
  FieldCodec.cpp
  TypeRegistry.cpp
)

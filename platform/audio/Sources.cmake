# audio: sounds and music (the clip alone, in its header, so far).
platform_module(audio USES core assets)

// Digests that tell whether two runs play the same game: the content that decides it (the tuning,
// the slide's pieces, the scenes and templates, file by file) and the bytes of a song's stems.
#pragma once

#include "core/Fnv1a.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The folders of the resources whose documents decide the game.
inline constexpr std::string_view kGameContentFolders[] = {"SingletonAssets", "Tracks", "Scenes", "Templates", "Animations"};

// Every document under those folders of `assetsRoot`, by its path relative to the root ("Tracks/Bumps.json"),
// with the digest of its bytes. Throws std::runtime_error when a file cannot be read.
std::map<std::string, std::string> DigestGameContent(const std::filesystem::path& assetsRoot);

// The digest of the files' bytes in order, each prefixed by its length; throws std::runtime_error
// naming a file that cannot be read.
std::string DigestFiles(const std::vector<std::filesystem::path>& files);

// The first difference between a recorded and a present content digest, in words ("Tracks/Bumps.json
// changed"), or empty when they are the same.
std::string DescribeContentDifference(const std::map<std::string, std::string>& recorded,
                                      const std::map<std::string, std::string>& present);

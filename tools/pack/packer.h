#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/pack/convert.h"

namespace quillmere::pack {

using Files = std::vector<PackedFile>;
using Faults = std::vector<std::string>;

/// The converted contents of assets/ and content/.
struct Package {
    Files assets;
    Files looseContent;
    /// By the folder's path below content/, without ".bundle".
    std::map<std::string, Files> bundles;
};

/// Files and folders whose name starts with "_" are pieces of other pictures, and are left out.
Package ConvertSources(const std::filesystem::path& sourceRoot, const Converter& converter,
                       Faults& faults);

/// Makes `output` hold exactly the package, touching only what has changed. Needs a world whose
/// settings hold the password of encrypted bundles.
void WritePackage(const Package& package, const std::filesystem::path& output);

}  // namespace quillmere::pack

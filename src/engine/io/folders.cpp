#include "engine/io/folders.h"

#include <cstdlib>

#include "engine/io/files.h"

namespace quillmere::engine {
namespace {

namespace fs = std::filesystem;

fs::path MakeScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "quillmere-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw IoError("Cannot create the scratch folder " + pattern);
    return pattern;
}

fs::path Created(fs::path folder) {
    CreateFolder(folder);
    return folder;
}

}  // namespace

Folders::~Folders() {
    if (!mScratch.empty()) RemoveFolder(mScratch);
}

void Folders::SetRoot(const fs::path& root) {
    mRoot = Created(fs::absolute(root));
}

const fs::path& Folders::Root() {
    if (mRoot.empty()) mRoot = mScratch = MakeScratchFolder();
    return mRoot;
}

fs::path Folders::Data() {
    return Created(Root() / "files");
}

fs::path Folders::Cache() {
    return Created(Root() / "cache");
}

}  // namespace quillmere::engine

#include "engine/io/folders.h"

#include <cstdlib>
#include <vector>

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

/// What an `AtomicFile` was writing when the last run was killed.
void RemovePartialFiles(const fs::path& root) {
    std::vector<fs::path> partial;
    std::error_code error;
    for (fs::recursive_directory_iterator at(root, error), end; at != end; at.increment(error)) {
        if (at->path().extension() == ".partial") partial.push_back(at->path());
    }
    for (const fs::path& file : partial) RemoveFile(file);
}

}  // namespace

Folders::~Folders() {
    if (!mScratch.empty()) RemoveFolder(mScratch);
}

void Folders::SetRoot(const fs::path& root) {
    mRoot = fs::absolute(root);
    // One that cannot be made is for the game's own look at its folder to say.
    std::error_code error;
    fs::create_directories(mRoot, error);
    if (!error) RemovePartialFiles(mRoot);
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

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/singleton.h"

namespace quillmere::engine {
class Texture;
}
namespace quillmere::records {
struct FileDownData;
}

namespace quillmere::session {

/// Keeps the local copies of the content server's data files current, and loads its pictures
/// through a disk cache. Any number of fetches run side by side.
class FileDownManager final : public core::Singleton<FileDownManager> {
public:
    using OnDownResult = std::function<void(bool isSuccess)>;
    /// Gets null when there is no picture to be had.
    using OnImage = std::function<void(std::shared_ptr<engine::Texture>)>;

    static void Describe(engine::Schema<FileDownManager>&) {}

    /// Keeps the file when its CRC-32 is the announced one and fetches it otherwise. Then the
    /// callback gets true, or without one a JSON file is parsed into the store. A failure opens the
    /// error popup and gives the callback false; without one, closing the popup tries again.
    void FileDown(const std::shared_ptr<records::FileDownData>& fileData,
                  OnDownResult callBack = {});
    /// Whether a file that is meant for the store is still on its way, or waits for its retry.
    bool IsFetchingData() const;
    /// Fetches whatever is stored. XML files are kept plain, all others encrypted.
    void FileDownload(const std::string& url, const std::string& fileName, OnDownResult callBack);
    /// Parses a stored JSON file into the store; a file that does not fit is logged, and gives
    /// false.
    bool FileLoad(const std::string& fileName);

    /// `crc` is the image list's text for the path; an empty one accepts any cached copy.
    void GetImageLoad(const std::string& path, const std::string& crc, OnImage callBack);

private:
    using FileList = std::vector<std::shared_ptr<records::FileDownData>>;

    engine::Task<> _FileDownload(std::string address, std::string fileName, OnDownResult callBack);
    bool DataParsing(const std::string& fileName);
    void ReportFailure(std::shared_ptr<records::FileDownData> fileToRetry);

    engine::Task<> CachingImgCheck(std::string fileName, std::string path, std::string crc,
                                   OnImage callBack);

    /// One popup stands for all the files that failed, and its answer fetches them all. The popup
    /// holds the list: once it is dropped unanswered, nothing waits for those files any more.
    std::weak_ptr<FileList> mFilesToRetry;
    int mFetchingData = 0;
    /// Whether the latest failed data file could not be stored, as on a full disk.
    bool mStorageFailed = false;
};

}  // namespace quillmere::session

#include "session/delivery/file_down_manager.h"

#include "core/cipher/crc32.h"
#include "core/constants.h"
#include "core/debug.h"
#include "core/ports/popup_port.h"
#include "core/ports/ports.h"
#include "core/prefs/security_player_prefs.h"
#include "core/util/ugui_util.h"
#include "engine/base/strings.h"
#include "engine/gfx/texture.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/scene/schema.h"
#include "records/content/resource_data.h"
#include "session/delivery/addresses.h"
#include "session/file_parsing_manager.h"
#include "ui/text/text_translator.h"

namespace quillmere::session {
namespace {

using core::Crc32;
using core::SecurityPlayerPrefs;
using engine::Task;
using engine::Texture;

// A slow line gets time to finish; a dead one is noticed soon.
constexpr double kTimeout = 120;
constexpr double kStallTimeout = 15;

Task<std::shared_ptr<engine::HttpTransfer>> Fetch(std::string address) {
    return engine::Http::Fetch(
        {.url = std::move(address), .timeout = kTimeout, .stallTimeout = kStallTimeout});
}

bool IsStoredPlain(std::string_view fileName) {
    return engine::Contains(fileName, ".xml");
}

std::string ReadDataFile(const std::string& fileName) {
    const std::filesystem::path file = Constants::LocalFilePath(fileName);
    return IsStoredPlain(fileName) ? engine::ReadFile(file) : UGUIUtil::GetJsonData(file);
}

bool StoreDataFile(const std::string& fileName, const std::string& text) {
    try {
        const std::filesystem::path file = Constants::LocalFilePath(fileName);
        // A folder in the file's place would fail every download of it.
        engine::RemoveFolder(file);
        engine::WriteFile(file,
                          IsStoredPlain(fileName) ? text : SecurityPlayerPrefs::Encrypt(text));
        return true;
    } catch (const engine::IoError& error) {
        Debug::LogWarning(error.what());
        return false;
    }
}

/// The CRC-32 is that of the plain content. A missing or damaged file is not current.
bool IsCurrent(const records::FileDownData& file) {
    try {
        return Crc32::CountCrc(ReadDataFile(file.filename)) == file.crc32;
    } catch (const std::runtime_error&) {
        return false;
    }
}

/// Null when the bytes are no picture.
std::shared_ptr<Texture> CachingImgToSpriteLoad(std::string bytes, const std::string& fileName) {
    try {
        return Texture::FromFile(std::move(bytes), fileName);
    } catch (const engine::ImageError& error) {
        Debug::LogWarning(fileName + ": " + error.what());
        return nullptr;
    }
}

Task<std::shared_ptr<Texture>> CachingImgToSpriteDown(std::string fileName, std::string path) {
    const std::string address = *Constants::ServerUrl::S3_SERVER + path;
    Debug::Log("serverFilePath : " + address);
    const auto answer = co_await Fetch(address);
    if (!answer->Succeeded()) {
        Debug::Log(answer->Error() + " / " + address);
        co_return nullptr;
    }

    auto texture = CachingImgToSpriteLoad(answer->Body(), fileName);
    try {
        if (texture) {
            const std::filesystem::path file = engine::FileIn(Constants::mCachePath(), fileName);
            engine::RemoveFolder(file);
            engine::WriteFile(file, answer->Body());
        }
    } catch (const engine::IoError& error) {
        // The picture can be shown all the same.
        Debug::LogWarning(error.what());
    }
    co_return texture;
}

}  // namespace

QM_COMPONENT(FileDownManager);

void FileDownManager::FileDown(const std::shared_ptr<records::FileDownData>& fileData,
                               OnDownResult callBack) {
    if (!fileData) return;
    if (!callBack) ++mFetchingData;
    const auto finish = [this, fileData, callBack](bool isSuccess) {
        if (!callBack) --mFetchingData;
        if (!isSuccess) {
            ReportFailure(callBack ? nullptr : fileData);
            if (callBack) callBack(false);
        } else if (callBack) {
            callBack(true);
        } else if (!FileLoad(fileData->filename) && !IsCurrent(*fileData)) {
            // Neither readable nor the announced file, as when a hotspot answers with its own page.
            ReportFailure(fileData);
        }
    };
    if (IsCurrent(*fileData)) {
        finish(true);
    } else {
        FileDownload(fileData->url, fileData->filename, finish);
    }
}

void FileDownManager::ReportFailure(std::shared_ptr<records::FileDownData> fileToRetry) {
    auto files = mFilesToRetry.lock();
    if (!files) mFilesToRetry = files = std::make_shared<FileList>();
    if (fileToRetry) files->push_back(std::move(fileToRetry));
    // A full disk is not the connection's fault.
    core::Port<core::PopupPort>().OpenErrorMesPopup(
        ui::TextTranslator::Translate(mStorageFailed ? "{storage_no_room_download}"
                                                     : "{Text_mes_13}"),
        Guard([this, files](int) {
            for (const auto& file : std::exchange(*files, {})) FileDown(file);
        }));
}

bool FileDownManager::IsFetchingData() const {
    const auto waiting = mFilesToRetry.lock();
    return mFetchingData > 0 || (waiting && !waiting->empty());
}

void FileDownManager::FileDownload(const std::string& url, const std::string& fileName,
                                   OnDownResult callBack) {
    const std::string address = *Constants::ServerUrl::S3_SERVER + url;
    Debug::Log("파일 다운 경로 : " + address + " / " + fileName);
    StartAsync(_FileDownload(address, fileName, std::move(callBack)));
}

Task<> FileDownManager::_FileDownload(std::string address, std::string fileName,
                                      OnDownResult callBack) {
    bool stored = false;
    if (engine::IsSafeFileName(fileName)) {
        const auto answer = co_await Fetch(address);
        if (!answer->Succeeded()) Debug::LogWarning(answer->Error() + " / " + address);
        stored = answer->Succeeded() && StoreDataFile(fileName, answer->Body());
        mStorageFailed = answer->Succeeded() && !stored;
    } else {
        Debug::LogWarning("Refused the file name \"" + fileName + "\"");
        // The popup that asked for this attempt is still closing.
        co_await engine::NextFrame();
    }
    if (callBack) callBack(stored);
}

bool FileDownManager::FileLoad(const std::string& fileName) {
    return !engine::Contains(fileName, ".json") || DataParsing(fileName);
}

bool FileDownManager::DataParsing(const std::string& fileName) {
    // One bad file must not keep the others of its list from being read.
    try {
        FileParsingManager::JsonParsingCach(fileName, ReadDataFile(fileName), true);
        return true;
    } catch (const std::runtime_error& error) {
        Debug::LogException(error);
        return false;
    }
}

void FileDownManager::GetImageLoad(const std::string& path, const std::string& crc,
                                   OnImage callBack) {
    const std::string fileName = LastSegment(path);
    if (engine::IsSafeFileName(fileName)) {
        StartAsync(CachingImgCheck(fileName, path, crc, std::move(callBack)));
    } else if (callBack) {
        callBack(nullptr);
    }
}

Task<> FileDownManager::CachingImgCheck(std::string fileName, std::string path, std::string crc,
                                        OnImage callBack) {
    std::shared_ptr<Texture> texture;
    auto cached = engine::TryReadFile(engine::FileIn(Constants::mCachePath(), fileName));
    if (cached && engine::Contains(Crc32::CountCrc(*cached), crc)) {
        texture = CachingImgToSpriteLoad(std::move(*cached), fileName);
    }
    if (texture) {
        co_await engine::NextFrame();
    } else {
        texture = co_await CachingImgToSpriteDown(fileName, path);
    }
    if (callBack) callBack(std::move(texture));
}

}  // namespace quillmere::session

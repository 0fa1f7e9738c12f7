#pragma once

#include "records/record.h"

namespace quillmere::records {

/// One data file to keep current.
struct FileDownData {
    std::string filename;  ///< the local name, which also tells the parser what the file holds
    std::string crc32;
    std::string url;

    static const FieldTable& Fields();
};

/// One image of the content server, with its checksum.
struct ImageData {
    std::string url;
    std::string crc32;

    static const FieldTable& Fields();
};

/// The image list file.
struct ImageListData {
    List<ImageData> image_list;

    static const FieldTable& Fields();
};

/// One asset bundle to load.
struct AssetBundleData {
    std::string name;
    int version = 0;
    std::string resource_type;
    std::string url;
    std::int64_t size = 0;  ///< bytes

    static const FieldTable& Fields();
};

/// A chapter's resource list file.
struct ChapterResourceData {
    List<AssetBundleData> chapter_resource_list;

    static const FieldTable& Fields();
};

/// The common bundle of a story engine: the list holds the classic one, then the action engine's.
struct CommonResourceData {
    std::string id;
    std::int64_t size = 0;
    std::string url;
    int version = 0;

    static const FieldTable& Fields();
};

/// One bundle of a title's closet.
struct ResourceBundleData {
    int version = 0;
    std::string crc32;
    std::string url;
    std::string resource_type;  ///< in the older title record, the name of a TitleAssetBundleType
    std::string name;
    int size = 0;

    static const FieldTable& Fields();
};

/// A title's bundle as the older user store describes it.
struct TitleAssetBundleData {
    std::string url;
    int version = 0;
    std::string type;
    int size = 0;

    static const FieldTable& Fields();
};

/// One text of the server's localisation file.
struct LocalizationData {
    std::string localization_id;
    std::string kr;
    std::string eng;  ///< for every language but Korean

    static const FieldTable& Fields();
};

/// The name of one gem-history action.
struct LogdefData {
    int action_id = 0;  ///< matches GemHistoryData::log_type
    std::string platform_action_name;
    int action = 0;

    static const FieldTable& Fields();
};

/// A manifest of the lobby's data files.
struct PatchData {
    std::string title_crc;
    std::string title_data_file;
    std::string banner_crc;
    std::string banner_data_file;
    std::string tag_crc;
    std::string tag_data_file;
    std::string category_crc;
    std::string category_data_file;
    std::string server_desc_crc;
    std::string server_desc_file;

    static const FieldTable& Fields();
};

}  // namespace quillmere::records

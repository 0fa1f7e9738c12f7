/*
 * Binds the records that describe downloadable files, bundles, localised texts and the lobby's
 * manifest to their data keys. There is no logic beyond the tables, each built once on first use
 * and then shared. Several bundle records look alike but differ in keys and number types, so they
 * cannot stand in for one another.
 */
#include "records/content/resource_data.h"

#include "records/binder.h"

namespace quillmere::records {

const FieldTable& FileDownData::Fields() {
    using R = FileDownData;
    // The checksum is bound as text, as in the other records here that carry one, so comparing it
    // means comparing strings.
    static const FieldTable kTable{
        Key<&R::filename>("filename"),
        Key<&R::crc32>("crc32"),
        Key<&R::url>("url"),
    };
    return kTable;
}

const FieldTable& ImageData::Fields() {
    using R = ImageData;
    static const FieldTable kTable{
        Key<&R::url>("url"),
        Key<&R::crc32>("crc32"),
    };
    return kTable;
}

const FieldTable& ImageListData::Fields() {
    using R = ImageListData;
    // Wraps the list in a record because the file has an object with one key at its top, not a
    // bare list.
    static const FieldTable kTable{
        Key<&R::image_list>("image_list"),
    };
    return kTable;
}

const FieldTable& AssetBundleData::Fields() {
    using R = AssetBundleData;
    // Carries no checksum, unlike ResourceBundleData; the size is 64-bit here and a plain int
    // there.
    static const FieldTable kTable{
        Key<&R::name>("name"), Key<&R::version>("version"), Key<&R::resource_type>("resource_type"),
        Key<&R::url>("url"),   Key<&R::size>("size"),
    };
    return kTable;
}

const FieldTable& ChapterResourceData::Fields() {
    using R = ChapterResourceData;
    static const FieldTable kTable{
        Key<&R::chapter_resource_list>("chapter_resource_list"),
    };
    return kTable;
}

const FieldTable& CommonResourceData::Fields() {
    using R = CommonResourceData;
    // Identified by "id" where the other bundle records use a name or a type.
    static const FieldTable kTable{
        Key<&R::id>("id"),
        Key<&R::size>("size"),
        Key<&R::url>("url"),
        Key<&R::version>("version"),
    };
    return kTable;
}

const FieldTable& ResourceBundleData::Fields() {
    using R = ResourceBundleData;
    // The same keys as AssetBundleData plus "crc32".
    static const FieldTable kTable{
        Key<&R::version>("version"), Key<&R::crc32>("crc32"),
        Key<&R::url>("url"),         Key<&R::resource_type>("resource_type"),
        Key<&R::name>("name"),       Key<&R::size>("size"),
    };
    return kTable;
}

const FieldTable& TitleAssetBundleData::Fields() {
    using R = TitleAssetBundleData;
    // The kind of bundle is under "type" here, not "resource_type", and there is neither a name
    // nor a checksum.
    static const FieldTable kTable{
        Key<&R::url>("url"),
        Key<&R::version>("version"),
        Key<&R::type>("type"),
        Key<&R::size>("size"),
    };
    return kTable;
}

const FieldTable& LocalizationData::Fields() {
    using R = LocalizationData;
    // One record holds both languages, so choosing between "kr" and "eng" is left to the reader of
    // the record.
    static const FieldTable kTable{
        Key<&R::localization_id>("localization_id"),
        Key<&R::kr>("kr"),
        Key<&R::eng>("eng"),
    };
    return kTable;
}

const FieldTable& LogdefData::Fields() {
    using R = LogdefData;
    // Both action_id and action are integers; action_id is the one to look up by.
    static const FieldTable kTable{
        Key<&R::action_id>("action_id"),
        Key<&R::platform_action_name>("platform_action_name"),
        Key<&R::action>("action"),
    };
    return kTable;
}

const FieldTable& PatchData::Fields() {
    using R = PatchData;
    // Five pairs of checksum and file. The last file key is "server_desc_file", without the
    // "_data_" found in the other four, so the names cannot be built from one pattern.
    static const FieldTable kTable{
        Key<&R::title_crc>("title_crc"),
        Key<&R::title_data_file>("title_data_file"),
        Key<&R::banner_crc>("banner_crc"),
        Key<&R::banner_data_file>("banner_data_file"),
        Key<&R::tag_crc>("tag_crc"),
        Key<&R::tag_data_file>("tag_data_file"),
        Key<&R::category_crc>("category_crc"),
        Key<&R::category_data_file>("category_data_file"),
        Key<&R::server_desc_crc>("server_desc_crc"),
        Key<&R::server_desc_file>("server_desc_file"),
    };
    return kTable;
}

}  // namespace quillmere::records

// The album's side of a title: what giving a character a new name costs.

#include "standin/server/calls/common_records.h"
#include "standin/server/state/wallet.h"

namespace quillmere::standin {
namespace {

/// Its section of content/service.json, "album": {"rename_gems": 20}.
struct AlbumSettings {
    int renameGems = 0;
};

void from_json(const Json& json, AlbumSettings& settings) {
    settings.renameGems = json.value("rename_gems", 0);
}

}  // namespace

int RenameGems(const Call& call) {
    return call.Settings<AlbumSettings>("album").renameGems;
}

void ChargeRename(Call& call) {
    if (call.OptionalText("free_flag").value_or("Y") != "N") return;
    call.GetWallet().Spend(kGem, RenameGems(call));
}

}  // namespace quillmere::standin

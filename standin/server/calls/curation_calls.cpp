// The favourite-character game: the title of the character that the player picked last.

#include "standin/server/calls/common_records.h"

namespace quillmere::standin {
namespace {

/// The player's "curation" document.
struct Curation {
    int title = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Curation, title)

Json RegisterCuration(Call& call) {
    const Title* title = call.service.catalogue.FindTitle(call.Number("quration_title"));
    Require(title && title->released <= call.now, Status::NoSuchTitle);
    call.State<Curation>("curation").title = title->id;
    return Json::object();
}

const Feature kCuration({
    {"usergame/regist_user_quration", RegisterCuration},
});

}  // namespace
}  // namespace quillmere::standin

/*
 * Builds a character's full name from its reactive name properties, hooks observers to them and
 * lists the keys that fill the record. FullName leaves the joining to JoinedName and takes the
 * service from CacheDataManager.
 */
#include "records/user/character_server_table.h"

#include "engine/base/numbers.h"
#include "records/user/character_name.h"
#include "session/cache_data_manager.h"

namespace quillmere::records {

std::string CharacterServerTable::FullName() const {
    // "-2" is how the story tables write an empty cell.
    const auto shown = [](const std::string& name) { return name == "-2" ? std::string() : name; };
    // A "-2" family name with the given name "Mina" gives " Mina" on the global service and "Mina"
    // on the Korean one.
    return JoinedName(shown(LastName.Get()), shown(FirstName.Get()),
                      session::CacheDataManager::Instance().isGlobal());
}

engine::CompositeDisposables CharacterServerTable::Subscribe(
    const engine::Tracked& owner, engine::Observer<std::string> firstNameObserver,
    engine::Observer<std::string> lastNameObserver,
    engine::Observer<std::string> nicknameObserver) const {
    engine::CompositeDisposables handle;
    handle.Observe(FirstName, owner, std::move(firstNameObserver));
    handle.Observe(LastName, owner, std::move(lastNameObserver));
    handle.Observe(NickName, owner, std::move(nicknameObserver));
    return handle;
}

void CharacterServerTable::SetHero(const Scalar& value) {
    // Text is parsed and counts as false when it cannot be. A scalar of another kind must equal a
    // boolean true.
    const auto* text = std::get_if<std::string_view>(&value);
    IsHero = text ? engine::TryParseBool(*text).value_or(false) : value == Scalar(true);
}

const FieldTable& CharacterServerTable::Fields() {
    using R = CharacterServerTable;
    // The key "is_hero" goes through SetHero, which takes text as well as a boolean; the other
    // keys bind straight to members.
    static const FieldTable kTable{
        Key<&R::Seq_character>("seq_character"),
        Key<&R::LastName>("last_name"),
        Key<&R::FirstName>("first_name"),
        Key<&R::NickName>("nick_name"),
        Key<&R::Base_dress>("base_dress"),
        Key<&R::Current_dress>("current_dress"),
        Key<&R::SetHero>("is_hero"),
    };
    return kTable;
}

}  // namespace quillmere::records

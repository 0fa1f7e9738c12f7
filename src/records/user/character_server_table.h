#pragma once

#include "engine/base/composite_disposables.h"
#include "engine/base/reactive.h"
#include "records/binder.h"

namespace quillmere::records {

/// One character of a classic title as the server keeps it for the player.
struct CharacterServerTable {
    int Seq_character = 0;
    engine::Property<std::string> LastName;
    engine::Property<std::string> FirstName;
    engine::Property<std::string> NickName;
    std::string Base_dress;     ///< the base look: a costume string
    std::string Current_dress;  ///< the item key of the costume worn now
    bool IsHero = false;

    /// Surname and given name, with a blank between them in the global service.
    std::string FullName() const;

    /// Each observer that is given hears its name at once and on every change.
    engine::CompositeDisposables Subscribe(
        const engine::Tracked& owner, engine::Observer<std::string> firstNameObserver,
        engine::Observer<std::string> lastNameObserver = {},
        engine::Observer<std::string> nicknameObserver = {}) const;

    static const FieldTable& Fields();

private:
    void SetHero(const Scalar& value);
};

}  // namespace quillmere::records

/*
 * Checks two stores that keep values as encrypted text under hashed names in one shared
 * Preferences. Tests write through a store and look at the raw entry, or plant a raw entry and
 * read it through the store. A value is stored together with a hash of itself, and reading falls
 * back to the caller's default when decryption, the hash or the conversion fails.
 */
#include "core/prefs/prefs.h"

#include "core/prefs/security_player_prefs.h"
#include "engine/base/settings.h"
#include "engine/io/preferences.h"
#include "support/engine/world_test.h"

namespace quillmere::core {
namespace {

using engine::Preferences;
using PrefsTest = test::WorldTest;

// From `openssl kdf`, `md5` and `enc`, with the values of config/local.toml.
constexpr char kFirstRunEntry[] = "1d4b9bc382482c3b739b078516f6e538";
// Like the one above, the hashed name under which Prefs keeps this flag, for reading or planting
// the raw text.
constexpr char kAgeCheckEntry[] = "371ccfac2c73c77e2d98ed424e450fcc";

TEST_F(PrefsTest, EachStoreWritesItsOwnHashedAndEncryptedEntry) {
    Prefs::SetBool(Prefs::IS_FIRST_RUN, true);
    // The same key has another entry name in the other store, so neither sees the other's value.
    EXPECT_FALSE(SecurityPlayerPrefs::CheckHashKey(Prefs::IS_FIRST_RUN));
    SecurityPlayerPrefs::SetBool(Prefs::IS_FIRST_RUN, true);

    EXPECT_EQ(Preferences::Current().GetString(kFirstRunEntry),
              "AmecHejAiahunfJmHAcwZPPEF8epL9gAAVRL0qgxXojYFo4vjO3Uo0oBty/iu6nF");
    EXPECT_EQ(Preferences::Current().GetString("b9ebe43a22ea1a8f34c55077ba6b479c"),
              "/8tk1i5UD/tJAzesoJVDm+8yomZr7Gty1v1g1By1ULPePQxkRiUx6jhpBPQz4c8f");

    Preferences::Current().SetInt("wordRevision", 3);
    // Empties the shared Preferences entirely, including the other store's entries and those
    // written without either.
    Prefs::DeleteAll();
    EXPECT_FALSE(SecurityPlayerPrefs::CheckHashKey(Prefs::IS_FIRST_RUN));
    EXPECT_FALSE(Preferences::Current().HasKey("wordRevision"));
}

TEST_F(PrefsTest, ValuesAreTextsThatOutliveTheRun) {
    // Needs all 64 bits: passing through a double would round it, and cutting it to an int would
    // leave 1.
    constexpr std::int64_t kTopBit = std::numeric_limits<std::int64_t>::min() + 1;
    Prefs::SetLong("flags", kTopBit);
    Prefs::SetFloat("third", 1.0f / 3);
    Prefs::SetFloat("large", 1.5e10f);
    Prefs::SetString("spaced", " tRUE ");
    Prefs::SetString("empty", "");
    Prefs::SetInt("deleted", 1);
    Prefs::DeleteKey("deleted");
    RestartWorld();

    EXPECT_EQ(Prefs::GetLong("flags"), kTopBit);
    // A number too large for an int reads as the default and is not cut short.
    EXPECT_EQ(Prefs::GetInt("flags", 7), 7);
    EXPECT_EQ(Prefs::GetString("third"), "0.3333333");
    EXPECT_EQ(Prefs::GetFloat("large"), 1.5e10f);
    // Case and surrounding spaces do not matter for a bool.
    EXPECT_TRUE(Prefs::GetBool("spaced"));
    // An empty text that was stored reads like an absent one.
    EXPECT_EQ(Prefs::GetString("empty", "default"), "default");
    EXPECT_EQ(Prefs::GetInt("deleted", 7), 7);
}

TEST_F(PrefsTest, ATamperedOrUndecryptableValueReadsAsTheDefault) {
    // In turn: no Base64, too short for a block, encrypted by the other store, without a hash, and
    // with the hash of another value.
    for (const std::string& stored :
         {std::string("not Base64"), std::string("AAAA"), SecurityPlayerPrefs::Encrypt("True"),
          Prefs::Encrypt("True"), Prefs::Encrypt("True" + Prefs::MakeHash("False"))}) {
        Preferences::Current().SetString(kFirstRunEntry, stored);
        EXPECT_EQ(Prefs::GetString(Prefs::IS_FIRST_RUN, "default"), "default");
        // Reading must not repair or remove the entry.
        EXPECT_EQ(Preferences::Current().GetString(kFirstRunEntry), stored);
    }
}

TEST_F(PrefsTest, AStoredValueIsBoundToItselfAndNotToItsKey) {
    Prefs::SetBool(Prefs::IS_FIRST_RUN, true);
    const std::string stored = Preferences::Current().GetString(kFirstRunEntry);
    Prefs::SetBool(Prefs::IS_FIRST_RUN, true);
    EXPECT_EQ(Preferences::Current().GetString(kFirstRunEntry), stored) << "the IV is fixed";

    // Stored files written so rely on it: an entry copied under another key still reads.
    Prefs::SetBool(Prefs::AGE_CHECK, false);
    // Replaces the False just written, so the True below can only come from the copied entry.
    Preferences::Current().SetString(kAgeCheckEntry, stored);
    EXPECT_TRUE(Prefs::GetBool(Prefs::AGE_CHECK));
    EXPECT_EQ(Prefs::GetString(Prefs::AGE_CHECK), "True");
    EXPECT_EQ(Prefs::GetInt(Prefs::AGE_CHECK, 7), 7);
}

TEST_F(PrefsTest, AnIllFormedSaltIsAnErrorNotADefault) {
    // Nothing is stored under the key, yet the call must throw before it gets as far as the
    // default.
    mWorld->Get<engine::Settings>().Override("prefs.salt=12");
    EXPECT_THROW(Prefs::GetInt("any"), engine::SettingsError);
}

}  // namespace
}  // namespace quillmere::core

#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/base/math.h"

namespace quillmere::engine {

class Sprite;
class Texture;

/// A rigid picture that a slot can show.
struct Attachment {
    std::string name;
    /// None shows nothing.
    std::shared_ptr<Sprite> sprite;
    /// From the sprite's pivot to the figure at rest.
    Affine place;
    Color color;
};

/// Attachments by slot and entry name.
class Skin {
public:
    struct Entry {
        int slotIndex;
        std::string keyName;
        auto operator<=>(const Entry&) const = default;
    };
    using Attachments = std::map<Entry, std::shared_ptr<const Attachment>>;

    explicit Skin(std::string name) : mName(std::move(name)) {}

    const std::string& Name() const { return mName; }
    const Attachments& Entries() const { return mEntries; }
    std::shared_ptr<const Attachment> GetAttachment(int slotIndex,
                                                    const std::string& keyName) const;
    void SetAttachment(int slotIndex, std::string keyName, std::shared_ptr<const Attachment> value);
    /// Its entries replace those that are here already.
    void AddSkin(const Skin& other);
    void Clear();

    /// Changes with every change of the entries.
    unsigned Revision() const { return mRevision; }

private:
    std::string mName;
    Attachments mEntries;
    unsigned mRevision = 0;
};

struct RepackedSkin {
    std::shared_ptr<Skin> skin;
    /// None when there was nothing to pack.
    std::shared_ptr<Texture> atlas;
};

/// A skin that looks the same, with the pictures trimmed and copied into one texture. It always
/// gives a result: a picture that does not fit, or cannot be read, stays on its own texture.
RepackedSkin RepackSkin(const Skin& skin, std::string name, int maxSide = 2048, int padding = 2);

}  // namespace quillmere::engine

#pragma once

#include <functional>
#include <optional>

#include "engine/canvas/graphic.h"
#include "engine/canvas/image_mesh.h"
#include "engine/canvas/layout.h"

namespace quillmere::engine {

class Sprite;

QM_ENUM(ImageType, Simple, Sliced, Filled);

/// What an image shows of itself: enough to put a filled image back as its template had it.
struct ImageLook {
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    bool enabled = true;
    Vec2 size{0};
};

/// What a filled image shows for data that names no picture, or one that cannot be found.
enum class NoPicture {
    Own,   ///< the template's own picture
    None,  ///< nothing: the image is off
};

/// A sprite on a canvas; without one, a plain colour.
class Image : public Graphic, public LayoutSource {
public:
    static void Describe(Schema<Image>& s);

    const std::shared_ptr<Sprite>& GetSprite() const { return mSprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    /// Shown in place of the sprite while it is set.
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite);
    /// Gives the rectangle the sprite's own size.
    void SetNativeSize();

    /// Fills an image that is filled again for other data (a row, a cell, a popup shown anew), so
    /// that it looks as a fresh one filled with that data: it shows `sprite`, drawn as `type` (as
    /// its template's when not given); without one, its template's own picture, or none. Every
    /// picture that a reused widget takes from its data is shown through this. A template without
    /// a sprite of its own shows none, not a plain rectangle.
    void ShowPicture(std::shared_ptr<Sprite> sprite, NoPicture missing = NoPicture::Own,
                     std::optional<ImageType> type = {});
    /// The same, for an image sized to its picture: without one it takes its template's size.
    void ShowPictureAtNativeSize(std::shared_ptr<Sprite> sprite, NoPicture missing = NoPicture::Own,
                                 std::optional<ImageType> type = {});
    /// The sprite, type, enabled state and size that the image had before code first changed its
    /// picture. A copy keeps the original's, so that a row copied from a filled one still knows
    /// its template's.
    const ImageLook& OwnLook();

    ImageType GetImageType() const { return mType; }
    void SetImageType(ImageType type) {
        KeepOwnLook();
        Change(mType, type);
    }
    bool PreservesAspect() const { return mPreserveAspect; }
    void SetPreserveAspect(bool preserve) { Change(mPreserveAspect, preserve); }

    float FillAmount() const { return mFillAmount; }
    void SetFillAmount(float amount) { Change(mFillAmount, Clamp01(amount)); }
    FillMethod GetFillMethod() const { return mFillMethod; }
    void SetFillMethod(FillMethod method) { Change(mFillMethod, method); }
    FillOrigin GetFillOrigin() const { return mFillOrigin; }
    void SetFillOrigin(FillOrigin origin) { Change(mFillOrigin, origin); }
    bool FillsClockwise() const { return mFillClockwise; }
    void SetFillClockwise(bool clockwise) { Change(mFillClockwise, clockwise); }

    /// Whether the material's values, as they are now, make a part of the picture (a rectangle of
    /// its uv) look otherwise than they do at rest, as a glint that lights only where it lies.
    using ValuesShow = std::function<bool(const Material& material, const Rect& uv)>;
    /// For a material that draws nothing where its picture is clear: its values then show only
    /// where the sprite is not clear, and a frame that changes them draws no more than that. Reads
    /// the sprite's pixels whenever another is shown. Without `where`, its colour and opacity too;
    /// with it, the values only where that says they show now and showed in the frame before.
    void SetValuesShowOnPicture(bool onPicture, ValuesShow where = {});

    Texture* MainTexture() const override;
    LayoutSizes GetLayoutSizes(int axis) override;
    void Emit(DrawList& list, const DrawState& state) override;

protected:
    void PopulateMesh(Mesh& mesh) override;

private:
    template <class T>
    void Change(T& field, T value) {
        if (field == value) return;
        field = value;
        SetVerticesDirty();
    }
    const Sprite* ShownSprite() const {
        return (mOverrideSprite ? mOverrideSprite : mSprite).get();
    }
    Rect PictureArea() const;
    /// Of the rect, where the sprite is not clear: none when that is anywhere.
    std::vector<Rect> PictureParts() const;
    /// Those of the picture's parts where `mValuesShow` says the values show now.
    std::vector<Rect> PartsShowingValues() const;

    /// Taken just before code first changes the picture: until then the fields are the template's.
    void KeepOwnLook();

    std::shared_ptr<Sprite> mSprite;
    std::shared_ptr<Sprite> mOverrideSprite;
    std::optional<ImageLook> mOwnLook;
    ImageType mType = ImageType::Simple;
    bool mPreserveAspect = false;
    bool mFillCenter = true;
    float mBorderScale = 1;
    FillMethod mFillMethod = FillMethod::Horizontal;
    FillOrigin mFillOrigin = FillOrigin::Bottom;
    float mFillAmount = 1;
    bool mFillClockwise = true;
    bool mValuesOnPicture = false;
    ValuesShow mValuesShow;
    /// The sprite whose parts were found last, its texture's stamp then, and the parts.
    std::shared_ptr<Sprite> mPartsOf;
    std::uint64_t mPartsStamp = 0;
    std::vector<Rect> mPictureParts;
};

/// A texture, or a part of one, stretched over the rectangle.
class RawImage : public Graphic {
public:
    static void Describe(Schema<RawImage>& s);

    const std::shared_ptr<Texture>& GetTexture() const { return mTexture; }
    void SetTexture(std::shared_ptr<Texture> texture);
    Rect UvRect() const { return mUv; }
    void SetUvRect(Rect uv);
    void SetNativeSize();

    Texture* MainTexture() const override { return mTexture.get(); }

protected:
    void PopulateMesh(Mesh& mesh) override;

private:
    std::shared_ptr<Texture> mTexture;
    Rect mUv{0, 0, 1, 1};
};

}  // namespace quillmere::engine

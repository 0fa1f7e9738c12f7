#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace quillmere::engine {

struct AssetFile;

/// A way of colouring pixels: a GLSL function `Shade()` with named parameters, compiled when it is
/// first drawn. docs/drawing.md describes the files.
class Shader {
public:
    struct Parameter {
        enum class Type { Float, Vector, Texture };

        std::string name;
        Type type;
        Vec4 initial{0};
    };

    /// Asks for a blurred copy of what is behind, as strong as the parameter `strength` says and
    /// only while the parameter `when` (if one is named) has the value `equals`.
    struct Blur {
        std::string strength;
        std::string when;
        float equals = 0;
    };

    static constexpr std::string_view kDefaultName = "Sprites/Default";
    static constexpr std::string_view kExtensions[] = {".glsl"};
    static std::shared_ptr<Shader> Load(AssetFile file);

    /// The built-in shader of that name, or none. "Ulvo/Screenshot 2" is the asset
    /// shaders/ulvo/screenshot_2.
    static std::shared_ptr<Shader> Find(std::string_view name);
    /// Texture times vertex colour times "_Color". It needs no asset.
    static const std::shared_ptr<Shader>& Default();
    /// Throws `std::runtime_error` on a directive it does not know.
    static std::shared_ptr<Shader> Parse(std::string source);

    const std::string& Name() const { return mName; }
    const std::string& Source() const { return mSource; }
    const std::vector<Parameter>& Parameters() const { return mParameters; }

    /// Has no `Shade()` of its own, so its meshes share draw calls whatever their material.
    bool IsPlain() const { return mPlain; }
    /// Adds light to what is behind, where other shaders cover it.
    bool IsAdditive() const { return mAdditive; }
    /// Moves with the clock, so frames are drawn for as long as it is visible.
    bool IsAnimated() const { return mAnimated; }
    /// Filters what was drawn behind it.
    bool ReadsBehind() const { return mReadsBehind; }
    const std::optional<Blur>& GetBlur() const { return mBlur; }

private:
    void ReadDirective(const std::string& line);
    void ReadUniform(const std::string& line);

    std::string mName;
    std::string mSource;
    std::vector<Parameter> mParameters;
    std::optional<Blur> mBlur;
    bool mPlain = false;
    bool mAdditive = false;
    bool mAnimated = false;
    bool mReadsBehind = false;
};

}  // namespace quillmere::engine

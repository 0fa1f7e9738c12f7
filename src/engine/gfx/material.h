#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace quillmere::engine {

class Shader;
class Texture;
struct AssetFile;

/// A shader with values for its parameters. A loaded material is shared by all who load it: change
/// a `Clone`. Any name can be set and read back; the shader uses those it declares.
class Material {
public:
    static constexpr std::string_view kExtensions[] = {".material"};
    static std::shared_ptr<Material> Load(AssetFile file);

    /// None stands for the default shader.
    explicit Material(std::shared_ptr<Shader> shader = nullptr, std::string name = {});

    /// A new material of a built-in shader; throws when there is none of that name.
    static std::shared_ptr<Material> FromShader(std::string_view shaderName);

    /// An independent copy, named with "(Clone)" appended.
    std::shared_ptr<Material> Clone() const;

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    const std::shared_ptr<Shader>& GetShader() const { return mShader; }
    /// Keeps the values set so far.
    void SetShader(std::shared_ptr<Shader> shader);
    /// Takes the built-in shader of its shader's name, as one made apart from the built-in assets
    /// needs to. False, and unchanged, when there is none of that name.
    bool RebindShader();
    /// Such a material shows even on a graphic whose own colour is transparent.
    bool ReadsBehind() const;

    bool HasProperty(std::string_view name) const;

    /// A parameter that was never set reads as the shader's initial value, else as zero or none.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    Vec4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, Vec4 value);
    Color GetColor(std::string_view name = "_Color") const;
    void SetColor(std::string_view name, Color value);
    void SetColor(Color value) { SetColor("_Color", value); }

    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    /// A texture parameter is sampled at uv x scale + offset.
    Vec2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vec2 scale);
    Vec2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vec2 offset);

private:
    struct Value {
        std::string name;
        /// A float is x; a texture's scale and offset are xy and zw.
        Vec4 vector{0};
        std::shared_ptr<Texture> texture;
    };

    const Value* Find(std::string_view name) const;
    Value& FindOrAdd(std::string_view name, Vec4 initial);
    Vec4 TextureMapping(std::string_view name) const;
    void SetFromText(std::string_view name, std::string_view text, AssetFile& file);

    std::string mName;
    std::shared_ptr<Shader> mShader;
    std::vector<Value> mValues;
};

}  // namespace quillmere::engine

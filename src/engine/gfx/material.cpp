/*
 * Keeps a shader together with a list of named values that override the initial values the shader
 * declares. Getters look in that list first and fall back to the shader's parameter; setters find
 * or add the entry and change it through `SetAndRedraw`. Numbers, colours and a texture's scale
 * and offset all share the one `Vec4` of an entry, so a name means whatever it was last set as.
 * Loading from XML is stricter than setting from code, since there the shader must declare the
 * name.
 */
#include "engine/gfx/material.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/base/numbers.h"
#include "engine/base/strings.h"
#include "engine/gfx/redraw.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/texture.h"
#include "engine/scene/field.h"

namespace quillmere::engine {
namespace {

// Scale 1 and offset 0, which leave a uv as it is.
const Vec4 kPlainMapping{1, 1, 0, 0};

// The result points into the shader's own list, so it must not outlive the shader.
const Shader::Parameter* FindParameter(const Shader& shader, std::string_view name) {
    const auto found = std::ranges::find(shader.Parameters(), name, &Shader::Parameter::name);
    return found == shader.Parameters().end() ? nullptr : &*found;
}

}  // namespace

Material::Material(std::shared_ptr<Shader> shader, std::string name)
    : mName(std::move(name)), mShader(shader ? shader : Shader::Default()) {
    // Read from `mShader` and not from the argument, which may have been null.
    if (mName.empty()) mName = mShader->Name();
}

std::shared_ptr<Material> Material::FromShader(std::string_view shaderName) {
    auto shader = Shader::Find(shaderName);
    if (!shader) throw std::runtime_error(fmt::format("there is no shader \"{}\"", shaderName));
    return std::make_shared<Material>(std::move(shader));
}

bool Material::RebindShader() {
    auto found = Shader::Find(mShader->Name());
    if (!found) return false;
    // When the shader found is the one in use already, nothing is set.
    if (found != mShader) SetShader(std::move(found));
    return true;
}

std::shared_ptr<Material> Material::Load(AssetFile file) {
    pugi::xml_document document;
    const auto parsed = document.load_buffer(file.bytes.data(), file.bytes.size());
    if (!parsed) throw std::runtime_error(parsed.description());
    const pugi::xml_node root = document.child("Material");
    if (!root) throw std::runtime_error("there is no <Material>");

    // The shader comes first, whatever the order of the attributes, because its parameters decide
    // how the text of the others is read.
    auto material = FromShader(root.attribute("shader").value());
    material->mName = file.name;
    // Every attribute but `shader` must name a parameter of the shader; an unknown one makes the
    // whole load throw.
    for (const pugi::xml_attribute attribute : root.attributes()) {
        const std::string_view name = attribute.name();
        if (name != "shader") material->SetFromText(name, attribute.value(), file);
    }
    return material;
}

void Material::SetFromText(std::string_view name, std::string_view text, AssetFile& file) {
    const Shader::Parameter* parameter = FindParameter(*mShader, name);
    if (!parameter) {
        throw std::runtime_error(fmt::format("\"{}\" has no \"{}\"", mShader->Name(), name));
    }
    // The declared type picks the parser. What is neither a float nor a texture is told apart by
    // its text: with a comma, as in "1,0,0,1", it is read as a vector, else as a colour.
    if (parameter->type == Shader::Parameter::Type::Float) {
        SetFloat(name, ParseFloat(text));
    } else if (parameter->type == Shader::Parameter::Type::Texture) {
        auto texture = Assets::Find<Texture>(text, &file.source);
        if (!texture) throw std::runtime_error(fmt::format("there is no texture \"{}\"", text));
        SetTexture(name, std::move(texture));
    } else if (Contains(text, ',')) {
        Vec4 vector;
        ParseValue(text, vector);
        SetVector(name, vector);
    } else {
        Color color;
        ParseValue(text, color);
        SetColor(name, color);
    }
}

std::shared_ptr<Material> Material::Clone() const {
    // The values are copied, while the shader and the textures stay shared with the original
    // through their pointers.
    auto copy = std::make_shared<Material>(*this);
    copy->mName += "(Clone)";
    return copy;
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    SetAndRedraw(mShader, shader ? shader : Shader::Default());
}

bool Material::ReadsBehind() const {
    return mShader->ReadsBehind();
}

bool Material::HasProperty(std::string_view name) const {
    return FindParameter(*mShader, name) != nullptr;
}

// Null means never set, which the getters treat differently from a value of zero. The pointer
// holds only until `FindOrAdd` next adds an entry, which may move the list.
const Material::Value* Material::Find(std::string_view name) const {
    const auto found = std::ranges::find(mValues, name, &Value::name);
    return found == mValues.end() ? nullptr : &*found;
}

// `initial` counts only for a new entry; one that exists is returned untouched. The reference is
// lost once another entry is added.
Material::Value& Material::FindOrAdd(std::string_view name, Vec4 initial) {
    const auto found = std::ranges::find(mValues, name, &Value::name);
    if (found != mValues.end()) return *found;
    return mValues.emplace_back(Value{std::string(name), initial, nullptr});
}

Vec4 Material::GetVector(std::string_view name) const {
    if (const Value* value = Find(name)) return value->vector;
    const Shader::Parameter* parameter = FindParameter(*mShader, name);
    return parameter ? parameter->initial : Vec4(0);
}

void Material::SetVector(std::string_view name, Vec4 value) {
    // A new entry starts from what the name read as until now, so `SetAndRedraw` is given the
    // value that was in effect and not a zero.
    SetAndRedraw(FindOrAdd(name, GetVector(name)).vector, value);
}

float Material::GetFloat(std::string_view name) const {
    return GetVector(name).x;
}

void Material::SetFloat(std::string_view name, float value) {
    // Overwrites all four components: after setting 0.5, `GetColor` reads (0.5, 0, 0, 0).
    SetVector(name, {value, 0, 0, 0});
}

Color Material::GetColor(std::string_view name) const {
    const Vec4 value = GetVector(name);
    return {value.x, value.y, value.z, value.w};
}

void Material::SetColor(std::string_view name, Color value) {
    SetVector(name, {value.r, value.g, value.b, value.a});
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const Value* value = Find(name);
    return value ? value->texture : nullptr;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    // A texture set before its scale needs the plain mapping, as a scale of zero would sample the
    // same point everywhere.
    SetAndRedraw(FindOrAdd(name, kPlainMapping).texture, std::move(texture));
}

Vec4 Material::TextureMapping(std::string_view name) const {
    const Value* value = Find(name);
    return value ? value->vector : kPlainMapping;
}

Vec2 Material::GetTextureScale(std::string_view name) const {
    return TextureMapping(name);
}

void Material::SetTextureScale(std::string_view name, Vec2 scale) {
    // Scale and offset share one vector, so the half that is not being set is read back first. A
    // scale of (2, 2) on a name never set gives (2, 2, 0, 0).
    const Vec4 mapping(scale, GetTextureOffset(name));
    SetAndRedraw(FindOrAdd(name, kPlainMapping).vector, mapping);
}

Vec2 Material::GetTextureOffset(std::string_view name) const {
    const Vec4 mapping = TextureMapping(name);
    return {mapping.z, mapping.w};
}

void Material::SetTextureOffset(std::string_view name, Vec2 offset) {
    const Vec4 mapping(GetTextureScale(name), offset);
    SetAndRedraw(FindOrAdd(name, kPlainMapping).vector, mapping);
}

}  // namespace quillmere::engine

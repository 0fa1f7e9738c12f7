//! name Sprites/Additive
//! additive
// Light: sparks, glows and flares.
uniform vec4 _Color; // = 1 1 1 1

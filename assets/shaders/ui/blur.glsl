//! name UI/Blur
//! behind
//! blur _Size
// Blurs what is behind the image.
uniform float _Size; // = 0

vec4 Shade() {
    return BlurredBehind() * (Main(vUv).a * vColor.a);
}

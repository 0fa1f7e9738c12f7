//! name Ulvo/OffsetBlur
//! behind
//! blur _BlurScale
// Frosted glass in the shape of the image's sprite.
uniform float _BlurScale; // = 0

vec4 Shade() {
    return BlurredBehind() * (Main(vUv).a * vColor.a);
}

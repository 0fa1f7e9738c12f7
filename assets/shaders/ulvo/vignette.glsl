//! name Ulvo/Vignette
// Eyelids over the whole image: wide open at 0, shut at 1.
uniform float _VignetteScale; // = 0
uniform vec4 _Color;          // = 0 0 0 1

vec4 Shade() {
    float open = 1.0 - clamp(_VignetteScale, 0.0, 1.0);
    vec2 radius = max(vec2(1.4 * sqrt(open), 1.1 * open * open), 0.0001);
    float lid = smoothstep(0.6, 1.0, length((vUv - 0.5) / radius));
    return vec4(_Color.rgb, 1.0) * (_Color.a * vColor.a * max(lid, step(open, 0.0)));
}

//! name Ulvo/Lerp2sprites
// Fades from the image's sprite to a second one of the same size and slicing.
uniform sampler2D _NewTex_1; // = 0
uniform float _Lerp_Fade_1;  // = 0

vec4 Shade() {
    return mix(Main(vUv), texture(_NewTex_1, vUv), _Lerp_Fade_1) * vColor;
}

//! name Ulvo/UlvoBlurSepiaGray
//! behind
//! blur _BlurScale when _Type 2
// Turns what is behind grey (type 0), sepia (1) or blurred (2).
uniform float _Type;       // = 0
uniform float _GrayScale;  // = 1
uniform float _SepiaScale; // = 1
uniform float _BlurScale;  // = 0
uniform float _TotalScale; // = 1

vec4 Shade() {
    vec4 color = BlurredBehind();
    float luma = Luma(color.rgb);
    if (_Type < 0.5) {
        color.rgb = mix(color.rgb, vec3(luma), _GrayScale);
    } else if (_Type < 1.5) {
        color.rgb = mix(color.rgb, min(luma * vec3(1.2, 1.0, 0.74), color.a), _SepiaScale);
    }
    return color * (vColor.a * _TotalScale);
}

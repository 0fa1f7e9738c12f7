//! name Ulvo/Shiny
// A slanted band of light; it has not yet entered at position 0 and has left at 1.
uniform float _ShinyFX_Pos_1;       // = 0
uniform float _ShinyFX_Size_1;      // = 0.15
uniform float _ShinyFX_Intensity_1; // = 0.7

vec4 Shade() {
    float along = dot(vUv, vec2(0.75, 0.25));
    float centre = mix(-_ShinyFX_Size_1, 1.0 + _ShinyFX_Size_1, _ShinyFX_Pos_1);
    float light = 1.0 - smoothstep(0.0, _ShinyFX_Size_1, abs(along - centre));
    vec4 color = Main(vUv) * vColor;
    return vec4(mix(color.rgb, vec3(color.a), light * _ShinyFX_Intensity_1), color.a);
}

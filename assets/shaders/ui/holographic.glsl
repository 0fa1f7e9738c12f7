//! name UI/Holographic
//! animated
// A figure as a projection: tinted, see-through, with drifting scan lines.
uniform vec4 _Color; // = 0.45 0.9 1 0.85

vec4 Shade() {
    float height = gl_FragCoord.y / uSurfaceSize.y;
    float lines = 0.85 + 0.15 * sin(height * 900.0 - uTime * 6.0);
    float sweep = smoothstep(0.9, 1.0, fract(height * 1.5 - uTime * 0.3));
    vec4 color = Main(vUv) * vColor;
    vec3 light = _Color.rgb * (Luma(color.rgb) * 0.9 + (0.15 + 0.2 * sweep) * color.a);
    return vec4(mix(color.rgb, light, 0.8), color.a) * (lines * _Color.a);
}

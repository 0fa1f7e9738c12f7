//! name UI/SoftClip
// Fades images and texts out at the sides of two boxes. A range maps pixels from the screen's
// centre to -1..1 across its box (offset in xy, scale in zw); its arguments say how fast they fade.
uniform vec4 _ClipRange0; // = 0 0 0 0
uniform vec4 _ClipArgs0;  // = 1000 1000 0 1
uniform vec4 _ClipRange1; // = 0 0 0 0
uniform vec4 _ClipArgs1;  // = 1000 1000 0 1

float Within(vec4 range, vec4 args) {
    vec2 point = (gl_FragCoord.xy - uSurfaceSize * 0.5) * range.zw + range.xy;
    vec2 depth = (1.0 - abs(point)) * args.xy;
    return clamp(min(depth.x, depth.y), 0.0, 1.0);
}

vec4 Shade() {
    float shown = min(Within(_ClipRange0, _ClipArgs0), Within(_ClipRange1, _ClipArgs1));
    return Main(vUv) * vColor * shown;
}

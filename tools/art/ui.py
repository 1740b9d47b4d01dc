"""The UI art: bag, panels, buttons, level select, guide pictures, badges, title and opening.

Every entry of UI maps a sprite name to (width, height, SVG body, extra JSON such as a nine-slice
border). Sizes are design pixels at 640 x 1136.
"""
import math

from style import *  # noqa: F401,F403

S = stroke(OUTLINE_UI)
THIN = stroke(3)


def shade(hex_colour, f):
    """Darkens (f < 1) or lightens (f > 1) a colour."""
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    if f < 1:
        r, g, b = (int(c * f) for c in (r, g, b))
    else:
        r, g, b = (int(c + (255 - c) * (f - 1)) for c in (r, g, b))
    return f"#{r:02x}{g:02x}{b:02x}"


# ---------------------------------------------------------------- shapes shared by many sprites

def round_button(size, face, glyph):
    """A round push button: a darker lip below, the face, a gloss, and a glyph drawn in a
    0..100 box centred on the face."""
    c = size / 2
    r = size / 2 - 6
    k = (r * 1.2) / 100
    return (f'<circle cx="{c}" cy="{c + 4}" r="{r}" fill="{shade(face, 0.7)}" {S}/>'
            f'<circle cx="{c}" cy="{c - 1}" r="{r}" fill="{face}" {S}/>'
            f'<ellipse cx="{c}" cy="{c - r * 0.45}" rx="{r * 0.62}" ry="{r * 0.32}" fill="url(#shine)"/>'
            f'<g transform="translate({c - 50 * k} {c - 1 - 50 * k}) scale({k})">{glyph}</g>')


def pill(w, h, face, glyph=""):
    r = h / 2 - 6
    return (f'<rect x="6" y="10" width="{w - 12}" height="{h - 16}" rx="{r}" fill="{shade(face, 0.7)}" {S}/>'
            f'<rect x="6" y="5" width="{w - 12}" height="{h - 16}" rx="{r}" fill="{face}" {S}/>'
            f'<rect x="{r}" y="12" width="{w - 2 * r}" height="{(h - 16) * 0.35}" rx="{(h - 16) * 0.17}" fill="url(#shine)"/>'
            + glyph)


def glyph_line(d, width=14):
    """A white glyph stroke with an ink outline, in the 0..100 glyph box."""
    return (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{width + 8}" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="{WHITE}" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"/>')


def glyph_fill(d):
    return f'<path d="{d}" fill="{WHITE}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'


def star(cx, cy, r, fill, extra=S, points=5, inner=0.45, rot=-90):
    pts = []
    for i in range(points * 2):
        a = math.radians(rot + i * 180 / points)
        rr = r if i % 2 == 0 else r * inner
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="{fill}" {extra}/>'


def gear_path(cx, cy, r_out, r_in, teeth):
    pts = []
    step = 360 / teeth
    for k in range(teeth):
        for o, rr in ((0, r_out), (step * 0.35, r_out), (step * 0.5, r_in), (step * 0.85, r_in)):
            a = math.radians(k * step + o)
            pts.append(f"{cx + rr * math.cos(a):.1f} {cy + rr * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def panel_face(w, h, face=PAPER, radius=RADIUS_PANEL):
    return (f'<rect x="6" y="12" width="{w - 12}" height="{h - 18}" rx="{radius}" fill="{SHADOW}" opacity="0.25"/>'
            f'<rect x="4" y="4" width="{w - 12}" height="{h - 16}" rx="{radius}" fill="{face}" {S}/>'
            f'<rect x="16" y="16" width="{w - 36}" height="{h - 40}" rx="{radius - 10}" fill="none" stroke="{CREAM}" stroke-width="4"/>')


def finger(x, y, scale=1.0, rot=0):
    """A pointing hand whose fingertip is at (x, y)."""
    return (f'<g transform="translate({x} {y}) rotate({rot}) scale({scale})">'
            f'<path d="M-9 0 Q-9 -10 0 -10 Q9 -10 9 0 V40 Q22 34 30 42 Q40 40 44 50 Q56 50 56 64 V92 Q56 116 32 122 H6 '
            f'Q-14 120 -22 100 L-40 62 Q-44 50 -34 46 Q-24 44 -18 56 L-9 70 Z" fill="{PAPER}" {S}/>'
            f'<path d="M9 40 V62 M30 42 V64 M44 50 V66" fill="none" {THIN}/></g>')


# ---------------------------------------------------------------- glyphs (0..100 box)

G_NEXT = glyph_fill("M34 22 L76 50 L34 78 Z")
G_PLAY = glyph_fill("M36 20 L80 50 L36 80 Z")
G_REPLAY = glyph_line("M74 36 A28 28 0 1 0 78 58", 13) + glyph_fill("M62 18 L86 34 L62 48 Z")
G_HOME = glyph_fill("M50 16 L86 48 H76 V82 H58 V62 H42 V82 H24 V48 H14 Z")
G_TIP = (glyph_fill("M50 12 C72 12 82 30 78 46 C75 58 64 62 64 72 H36 C36 62 25 58 22 46 C18 30 28 12 50 12 Z")
         + glyph_fill("M36 76 H64 V86 Q64 92 58 92 H42 Q36 92 36 86 Z"))
G_SETTINGS = glyph_fill(gear_path(50, 50, 40, 30, 8)) + f'<circle cx="50" cy="50" r="12" fill="{STEEL}" stroke="{INK}" stroke-width="5"/>'
G_CLOSE = glyph_line("M28 28 L72 72 M72 28 L28 72", 15)
G_CHECK = glyph_line("M22 52 L42 72 L78 30", 15)
G_ANSWER = (glyph_fill("M10 24 Q30 16 50 26 Q70 16 90 24 V80 Q70 72 50 82 Q30 72 10 80 Z")
            + f'<path d="M50 26 V82" stroke="{INK}" stroke-width="4"/>'
            + f'<path d="M20 38 H40 M20 50 H40 M60 38 H80 M60 50 H76" stroke="{VIOLET}" stroke-width="5" stroke-linecap="round"/>')
G_ACH = (glyph_fill("M28 14 H72 V34 Q72 60 50 62 Q28 60 28 34 Z")
         + glyph_line("M28 22 Q12 22 14 36 Q16 48 30 48 M72 22 Q88 22 86 36 Q84 48 70 48", 6)
         + glyph_fill("M42 62 H58 V74 H68 V86 H32 V74 H42 Z"))
G_SPEAKER = glyph_fill("M14 38 H32 L56 18 V82 L32 62 H14 Z")
G_SOUND_ON = G_SPEAKER + glyph_line("M66 36 Q74 50 66 64 M76 26 Q90 50 76 74", 7)
G_SOUND_OFF = G_SPEAKER + glyph_line("M66 38 L88 62 M88 38 L66 62", 9)
G_LOCK = (f'<path d="M34 46 V34 A16 16 0 0 1 66 34 V46" fill="none" stroke="{INK}" stroke-width="18"/>'
          f'<path d="M34 46 V34 A16 16 0 0 1 66 34 V46" fill="none" stroke="{STONE}" stroke-width="8"/>'
          f'<rect x="24" y="44" width="52" height="42" rx="8" fill="{SUN}" stroke="{INK}" stroke-width="5"/>'
          f'<circle cx="50" cy="62" r="6" fill="{INK}"/><rect x="47" y="62" width="6" height="14" fill="{INK}"/>')


def stage_arrow(left):
    body = (f'<path d="M80 22 L26 70 L80 118" fill="none" stroke="{INK}" stroke-width="34" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="M80 22 L26 70 L80 118" fill="none" stroke="{PAPER}" stroke-width="20" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="M74 32 L38 64" fill="none" stroke="{WHITE}" stroke-width="6" stroke-linecap="round"/>')
    return body if left else f'<g transform="translate(104 0) scale(-1 1)">{body}</g>'


def level_ring(colour):
    return (f'<circle cx="64" cy="64" r="57" fill="none" stroke="{INK}" stroke-width="15"/>'
            f'<circle cx="64" cy="64" r="57" fill="none" stroke="{colour}" stroke-width="8"/>'
            f'<path d="M24 40 A48 48 0 0 1 64 14" fill="none" stroke="{WHITE}" stroke-width="4" stroke-linecap="round" opacity="0.8"/>')


# ---------------------------------------------------------------- the guide pictures (300 x 300)

def guide_frame(inner):
    return (f'<clipPath id="gclip"><rect x="6" y="6" width="288" height="288" rx="{RADIUS_PANEL}"/></clipPath>'
            f'<g clip-path="url(#gclip)"><rect x="6" y="6" width="288" height="288" fill="{BG_SKY}"/>'
            f'<rect x="6" y="220" width="288" height="74" fill="{BG_GRASS}"/>' + inner + '</g>'
            f'<rect x="6" y="6" width="288" height="288" rx="{RADIUS_PANEL}" fill="none" {S}/>')


def ripple(x, y):
    return (f'<circle cx="{x}" cy="{y}" r="18" fill="none" stroke="{ORANGE}" stroke-width="5"/>'
            f'<circle cx="{x}" cy="{y}" r="32" fill="none" stroke="{ORANGE}" stroke-width="4" opacity="0.6"/>'
            f'<circle cx="{x}" cy="{y}" r="46" fill="none" stroke="{ORANGE}" stroke-width="3" opacity="0.3"/>')


def mini_key(x, y, s=1.0):
    return (f'<g transform="translate({x} {y}) scale({s})"><circle cx="-18" cy="0" r="14" fill="{SUN}" {THIN}/>'
            f'<circle cx="-18" cy="0" r="5" fill="{PAPER}" {THIN}/>'
            f'<path d="M-4 -5 H26 V5 H20 V13 H13 V5 H7 V11 H0 V5 H-4 Z" fill="{SUN}" {THIN}/></g>')


def mini_bag(slots_filled=0):
    out = (f'<rect x="6" y="234" width="288" height="60" fill="{WOOD}"/>'
           f'<rect x="6" y="230" width="288" height="10" fill="{BROWN}"/>')
    for i in range(4):
        out += f'<rect x="{26 + i * 66}" y="246" width="50" height="40" rx="8" fill="{CREAM}" {THIN}/>'
    return out


GUIDE_TAP = guide_frame(
    f'<rect x="90" y="70" width="120" height="150" rx="8" fill="{WOOD}" {S}/>'
    f'<circle cx="186" cy="150" r="8" fill="{SUN}" {THIN}/>' + ripple(150, 130) + finger(150, 130, 1.0, -12))
GUIDE_PICKUP = guide_frame(
    mini_bag() + mini_key(120, 150, 1.5) + ripple(120, 150)
    + f'<path d="M150 170 Q210 190 186 236" fill="none" stroke="{ORANGE}" stroke-width="7" stroke-dasharray="14 10" stroke-linecap="round"/>'
    + f'<path d="M174 222 L188 244 L202 224" fill="none" stroke="{ORANGE}" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'
    + mini_key(232, 266, 0.8) + finger(116, 156, 0.9, -10))
GUIDE_DRAG = guide_frame(
    mini_bag() + mini_key(72, 266, 0.8)
    + f'<rect x="176" y="40" width="90" height="150" rx="6" fill="{WOOD}" {S}/><circle cx="190" cy="120" r="9" fill="{SUN}" {THIN}/>'
    + f'<path d="M60 240 Q70 140 168 120" fill="none" stroke="{ORANGE}" stroke-width="7" stroke-dasharray="14 10" stroke-linecap="round"/>'
    + f'<path d="M150 104 L172 118 L152 136" fill="none" stroke="{ORANGE}" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'
    + mini_key(108, 156, 1.2) + finger(100, 164, 0.9, -10))
GUIDE_ARROWS = guide_frame(
    f'<rect x="92" y="40" width="116" height="200" rx="16" fill="{PAPER}" {S}/>'
    f'<rect x="104" y="58" width="92" height="150" fill="{BG_SKY}" {THIN}/>'
    f'<path d="M104 170 H196 V208 H104 Z" fill="{BG_GRASS}"/>'
    f'<rect x="104" y="58" width="92" height="150" fill="none" {THIN}/>'
    f'<circle cx="150" cy="224" r="7" fill="{STONE}" {THIN}/>'
    f'<g transform="translate(26 92) scale(0.5)">{stage_arrow(True)}</g>'
    f'<g transform="translate(222 92) scale(0.5)">{stage_arrow(False)}</g>'
    + ripple(248, 127) + finger(252, 150, 0.55, -10))


# ---------------------------------------------------------------- the UI atlas

def nine(border):
    return {"border": border}


UI = {
    # the bag: a strip along the bottom, its slots, the count badge and the close-up frame
    "bag_strip": (160, 150,
                  f'<rect x="-10" y="16" width="180" height="144" fill="{WOOD}" {S}/>'
                  f'<rect x="-10" y="16" width="180" height="20" fill="{BROWN}" {S}/>'
                  f'<path d="M-10 60 H170 M-10 100 H170" stroke="{shade(WOOD, 0.85)}" stroke-width="4"/>',
                  nine([40, 40, 40, 60])),
    "bag_slot": (112, 112,
                 f'<rect x="4" y="4" width="104" height="104" rx="{RADIUS_SLOT}" fill="{CREAM}" {S}/>'
                 f'<path d="M16 22 Q16 14 24 14 H90" fill="none" stroke="{shade(CREAM, 0.85)}" stroke-width="6" stroke-linecap="round"/>',
                 nine([30, 30, 30, 30])),
    "bag_slot_count": (48, 48, f'<circle cx="24" cy="24" r="20" fill="{RED}" {stroke(4)}/>', None),
    "closeup_frame": (200, 200, panel_face(200, 200, PAPER, 36), nine([64, 64, 64, 64])),
    "closeup_rays": (400, 400, "".join(
        f'<path d="M200 200 L{200 + 200 * math.cos(math.radians(a)):.1f} {200 + 200 * math.sin(math.radians(a)):.1f} '
        f'L{200 + 200 * math.cos(math.radians(a + 12)):.1f} {200 + 200 * math.sin(math.radians(a + 12)):.1f} Z" fill="{SUN}" opacity="0.35"/>'
        for a in range(0, 360, 24)) + f'<circle cx="200" cy="200" r="120" fill="url(#glow)"/>', None),
    # panels
    "panel_frame": (200, 200, panel_face(200, 200), nine([60, 60, 60, 60])),
    "panel_banner": (420, 100,
                     f'<path d="M10 30 H60 V90 H10 L30 60 Z" fill="{shade(RED, 0.75)}" {S}/>'
                     f'<path d="M410 30 H360 V90 H410 L390 60 Z" fill="{shade(RED, 0.75)}" {S}/>'
                     f'<rect x="40" y="10" width="340" height="70" rx="12" fill="{RED}" {S}/>'
                     f'<rect x="56" y="18" width="308" height="18" rx="9" fill="url(#shine)"/>', None),
    "text_box": (120, 120,
                 f'<rect x="4" y="4" width="112" height="112" rx="{RADIUS_BUTTON}" fill="{CREAM}" stroke="{shade(CREAM, 0.8)}" stroke-width="4"/>',
                 nine([36, 36, 36, 36])),
    "hud_plate": (160, 72, f'<rect x="4" y="8" width="152" height="60" rx="30" fill="{shade(PAPER, 0.8)}" {S}/>'
                  f'<rect x="4" y="4" width="152" height="58" rx="29" fill="{PAPER}" {S}/>', nine([36, 36, 36, 36])),
    "backdrop": (16, 16, f'<rect width="16" height="16" fill="{INK}" opacity="0.6"/>', nine([0, 0, 0, 0])),
    "white": (16, 16, f'<rect width="16" height="16" fill="{WHITE}"/>', None),
    # icon buttons
    "btn_next": (120, 120, round_button(120, LEAF, G_NEXT), None),
    "btn_replay": (120, 120, round_button(120, ORANGE, G_REPLAY), None),
    "btn_home": (120, 120, round_button(120, BLUE, G_HOME), None),
    "btn_tip": (120, 120, round_button(120, SUN, G_TIP), None),
    "btn_settings": (120, 120, round_button(120, STEEL, G_SETTINGS), None),
    "btn_close": (88, 88, round_button(88, RED, G_CLOSE), None),
    "btn_ok": (120, 120, round_button(120, LEAF, G_CHECK), None),
    "btn_answer": (120, 120, round_button(120, VIOLET, G_ANSWER), None),
    "btn_answer_locked": (120, 120, round_button(120, STONE, G_ANSWER)
                          + f'<g transform="translate(66 62) scale(0.5)">{G_LOCK}</g>', None),
    "btn_achievements": (120, 120, round_button(120, SUN, G_ACH), None),
    "btn_sound_on": (120, 120, round_button(120, BLUE, G_SOUND_ON), None),
    "btn_sound_off": (120, 120, round_button(120, STONE, G_SOUND_OFF), None),
    "btn_help": (120, 120, round_button(120, SKY, finger(46, 14, 0.64, -8)), None),
    "btn_rate": (120, 120, round_button(120, ORANGE, star(50, 52, 38, WHITE, 'stroke="#3a2c40" stroke-width="5" stroke-linejoin="round"')), None),
    "btn_more": (120, 120, round_button(120, VIOLET, "".join(
        f'<rect x="{x}" y="{y}" width="30" height="30" rx="8" fill="#ffffff" stroke="#3a2c40" stroke-width="5"/>'
        for x in (16, 54) for y in (16, 54))), None),
    "btn_start": (320, 128, pill(320, 128, LEAF,
                                 f'<g transform="translate(118 14) scale(0.9)">{G_PLAY}</g>'), None),
    "btn_page_prev": (96, 96, round_button(96, ORANGE, glyph_fill("M66 22 L24 50 L66 78 Z")), None),
    "btn_page_next": (96, 96, round_button(96, ORANGE, glyph_fill("M34 22 L76 50 L34 78 Z")), None),
    "arrow_stage_left": (104, 140, stage_arrow(True), None),
    "arrow_stage_right": (104, 140, stage_arrow(False), None),
    "tip_light": (150, 150, "".join(
        f'<path d="M75 75 L{75 + 74 * math.cos(math.radians(a)):.1f} {75 + 74 * math.sin(math.radians(a)):.1f}" '
        f'stroke="{SUN}" stroke-width="8" stroke-linecap="round" opacity="0.8"/>' for a in range(0, 360, 30))
        + f'<circle cx="75" cy="75" r="56" fill="url(#glow)"/>'
        + f'<g transform="translate(25 25)">{round_button(100, SUN, G_TIP)}</g>', None),
    "tip_dim": (150, 150, f'<g transform="translate(25 25)">{round_button(100, STONE, G_TIP)}</g>', None),
    "lock": (64, 64, f'<g transform="scale(0.64)">{G_LOCK}</g>', None),
    # slider
    "slider_track": (120, 32, f'<rect x="3" y="3" width="114" height="26" rx="13" fill="{CREAM}" {stroke(4)}/>'
                     f'<rect x="12" y="9" width="96" height="5" rx="2" fill="{shade(CREAM, 0.85)}"/>', nine([16, 16, 16, 16])),
    "slider_fill": (120, 32, f'<rect x="3" y="3" width="114" height="26" rx="13" fill="{LEAF}" {stroke(4)}/>'
                    f'<rect x="12" y="8" width="96" height="6" rx="3" fill="url(#shine)"/>', nine([16, 16, 16, 16])),
    "slider_handle": (64, 64, round_button(64, SUN, ""), None),
    # level select
    "level_tile": (128, 128, f'<circle cx="64" cy="64" r="52" fill="{PAPER}" {S}/>'
                   f'<circle cx="64" cy="64" r="40" fill="none" stroke="{CREAM}" stroke-width="5"/>', None),
    "level_tile_locked": (128, 128, f'<circle cx="64" cy="64" r="52" fill="{shade(STONE, 1.35)}" {S}/>'
                          f'<circle cx="64" cy="64" r="40" fill="none" stroke="{shade(STONE, 1.15)}" stroke-width="5"/>', None),
    "level_ring_locked": (128, 128, level_ring(STONE), None),
    "level_ring_open": (128, 128, level_ring(LEAF), None),
    "level_ring_won": (128, 128, level_ring(SUN), None),
    "level_star": (48, 48, star(24, 25, 20, SUN, stroke(4)), None),
    # achievements scene
    "ach_frame": (180, 180, f'<rect x="6" y="6" width="168" height="168" rx="{RADIUS_PANEL}" fill="{PAPER}" {S}/>'
                  f'<rect x="18" y="18" width="144" height="144" rx="{RADIUS_PANEL - 10}" fill="{CREAM}"/>', None),
    "ach_lock_mask": (180, 180, f'<rect x="6" y="6" width="168" height="168" rx="{RADIUS_PANEL}" fill="{INK}" opacity="0.55"/>'
                      f'<g transform="translate(58 52) scale(0.64)">{G_LOCK}</g>', None),
    "ach_title": (440, 150,
                  f'<path d="M10 70 H70 V130 H10 L30 100 Z" fill="{shade(RED, 0.75)}" {S}/>'
                  f'<path d="M430 70 H370 V130 H430 L410 100 Z" fill="{shade(RED, 0.75)}" {S}/>'
                  f'<rect x="40" y="50" width="360" height="70" rx="12" fill="{RED}" {S}/>'
                  f'<rect x="56" y="58" width="328" height="18" rx="9" fill="url(#shine)"/>'
                  f'<g transform="translate(160 -6) scale(1.2)">{round_button(100, SUN, G_ACH)}</g>', None),
    "dot_on": (28, 28, f'<circle cx="14" cy="14" r="10" fill="{ORANGE}" {stroke(3)}/>', None),
    "dot_off": (28, 28, f'<circle cx="14" cy="14" r="9" fill="{PAPER}" {stroke(3)}/>', None),
    # guide pictures
    "guide_tap": (300, 300, GUIDE_TAP, None),
    "guide_pickup": (300, 300, GUIDE_PICKUP, None),
    "guide_drag": (300, 300, GUIDE_DRAG, None),
    "guide_arrows": (300, 300, GUIDE_ARROWS, None),
}


def ui_svg(name):
    w, h, body, _ = UI[name]
    return svg(w, h, body)

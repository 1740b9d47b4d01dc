"""Level art. For each level: its stage backgrounds and the sprites of its objects.

A background is BG_W x BG_H with the stage's centre at its centre, so world (x, y) in units from
the stage centre lies at pixel (BG_W / 2 + 100 x, BG_H / 2 - 100 y). It is wider than the
640-pixel design view so that screens wider than 9:16 (up to 3:4) see no gap before the next
stage, which starts 8.55 units (855 px) to the right.
"""
import math

from style import *  # noqa: F401,F403
from ui import shade, star  # noqa: F401

S = stroke(OUTLINE_OBJECT)
THIN = stroke(3)
BG_W, BG_H = 860, 1136


def px(x, y):
    return BG_W / 2 + 100 * x, BG_H / 2 - 100 * y


# ---------------------------------------------------------------- background pieces (no outlines)

def room(wall, floor, floor_y, skirting=True, wallpaper=None):
    """A room: wall above the floor line floor_y (world units), floor below."""
    _, fy = px(0, floor_y)
    out = f'<rect width="{BG_W}" height="{BG_H}" fill="{wall}"/>'
    if wallpaper:
        out += "".join(f'<rect x="{x}" y="0" width="28" height="{fy}" fill="{wallpaper}" opacity="0.35"/>' for x in range(14, BG_W, 72))
    out += f'<rect x="0" y="{fy}" width="{BG_W}" height="{BG_H - fy}" fill="{floor}"/>'
    out += "".join(f'<rect x="0" y="{fy + 40 + i * 90}" width="{BG_W}" height="5" fill="{shade(floor, 0.9)}"/>' for i in range(8))
    if skirting:
        out += f'<rect x="0" y="{fy - 18}" width="{BG_W}" height="22" fill="{shade(wall, 0.8)}"/>'
    return out


def sky_and_ground(sky_top, sky_bottom, ground, ground_y):
    _, gy = px(0, ground_y)
    n = 24
    out = "".join(f'<rect x="0" y="{gy * i / n:.1f}" width="{BG_W}" height="{gy / n + 1:.1f}" '
                  f'fill="{blend(sky_top, sky_bottom, i / (n - 1))}"/>' for i in range(n))
    out += f'<rect x="0" y="{gy}" width="{BG_W}" height="{BG_H - gy}" fill="{ground}"/>'
    return out


def blend(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{int(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def window(x, y, w, h, outside=BG_SKY, frame="#f4ead8"):
    cx, cy = px(x, y)
    return (f'<rect x="{cx - w / 2 - 10}" y="{cy - h / 2 - 10}" width="{w + 20}" height="{h + 20}" fill="{frame}"/>'
            f'<rect x="{cx - w / 2}" y="{cy - h / 2}" width="{w}" height="{h}" fill="{outside}"/>'
            f'<rect x="{cx - 4}" y="{cy - h / 2}" width="8" height="{h}" fill="{frame}"/>'
            f'<rect x="{cx - w / 2}" y="{cy - 4}" width="{w}" height="8" fill="{frame}"/>')


def frame_picture(x, y, w, h, colour):
    cx, cy = px(x, y)
    return (f'<rect x="{cx - w / 2}" y="{cy - h / 2}" width="{w}" height="{h}" fill="{shade(WOOD, 0.9)}"/>'
            f'<rect x="{cx - w / 2 + 8}" y="{cy - h / 2 + 8}" width="{w - 16}" height="{h - 16}" fill="{colour}"/>')


def bush(x, y, r, colour):
    cx, cy = px(x, y)
    return (f'<g fill="{colour}"><circle cx="{cx - r * 0.8}" cy="{cy}" r="{r * 0.7}"/><circle cx="{cx}" cy="{cy - r * 0.3}" r="{r}"/>'
            f'<circle cx="{cx + r * 0.8}" cy="{cy}" r="{r * 0.7}"/></g>')


def flowers(points, colour):
    return "".join(f'<circle cx="{px(x, y)[0]}" cy="{px(x, y)[1]}" r="7" fill="{colour}"/>'
                   f'<circle cx="{px(x, y)[0]}" cy="{px(x, y)[1]}" r="2.5" fill="{SUN}"/>' for x, y in points)


# ---------------------------------------------------------------- object drawings (sprite-local px)

def door(w, h, colour, knob=SUN, panels=True):
    out = (f'<rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="10" fill="{shade(colour, 0.75)}" {S}/>'
           f'<rect x="20" y="20" width="{w - 40}" height="{h - 26}" rx="6" fill="{colour}" {S}/>')
    if panels:
        out += (f'<rect x="40" y="44" width="{w - 80}" height="{h * 0.3}" rx="6" fill="none" stroke="{shade(colour, 0.8)}" stroke-width="6"/>'
                f'<rect x="40" y="{h * 0.5}" width="{w - 80}" height="{h * 0.36}" rx="6" fill="none" stroke="{shade(colour, 0.8)}" stroke-width="6"/>')
    out += (f'<circle cx="{w - 44}" cy="{h * 0.52}" r="12" fill="{knob}" {THIN}/>'
            f'<rect x="26" y="26" width="14" height="{h - 60}" rx="7" fill="url(#shine)"/>')
    return out


def door_open(w, h, colour, outside):
    """The same doorway with the door swung inward: light beyond, the door seen edge-on."""
    return (f'<rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="10" fill="{shade(colour, 0.75)}" {S}/>'
            f'<rect x="20" y="20" width="{w - 40}" height="{h - 26}" rx="4" fill="{outside}" {S}/>'
            f'<path d="M20 {h * 0.7} Q{w / 2} {h * 0.6} {w - 20} {h * 0.72} V{h - 6} H20 Z" fill="{LEAF}" opacity="0.9"/>'
            f'<circle cx="{w * 0.7}" cy="{h * 0.25}" r="{w * 0.1}" fill="{SUN}"/>'
            f'<path d="M20 20 L{w * 0.3} 34 V{h - 20} L20 {h - 6} Z" fill="{colour}" {S}/>'
            f'<rect x="20" y="20" width="{w - 40}" height="{h - 26}" rx="4" fill="none" {S}/>')


def key_on_ground(w=110, h=70):
    return (f'<ellipse cx="{w / 2}" cy="{h - 12}" rx="{w / 2 - 8}" ry="9" fill="{SHADOW}" opacity="0.25"/>'
            f'<g transform="translate(8 10) scale(0.56)">'
            f'<circle cx="30" cy="44" r="26" fill="{SUN}" {stroke(8)}/><circle cx="30" cy="44" r="9" fill="{PAPER}" {stroke(7)}/>'
            f'<path d="M54 36 H160 V52 H148 V70 H134 V52 H120 V64 H106 V52 H54 Z" fill="{SUN}" {stroke(8)}/></g>'
            f'<path d="M10 20 L20 10 M{w - 14} 16 L{w - 6} 6" stroke="{WHITE}" stroke-width="4" stroke-linecap="round"/>')


def cat(asleep):
    if asleep:
        # curled up, tail round the body, eyes shut, Zs above
        return (f'<ellipse cx="120" cy="150" rx="100" ry="14" fill="{SHADOW}" opacity="0.25"/>'
                f'<path d="M40 140 Q20 80 90 70 Q170 60 196 110 Q206 140 180 146 Z" fill="{ORANGE}" {S}/>'
                f'<path d="M180 146 Q220 140 210 116 Q200 100 186 112" fill="none" stroke="{INK}" stroke-width="22" stroke-linecap="round"/>'
                f'<path d="M180 146 Q220 140 210 116 Q200 100 186 112" fill="none" stroke="{ORANGE}" stroke-width="12" stroke-linecap="round"/>'
                f'<path d="M90 90 Q110 86 130 92 M110 76 Q130 74 148 82" fill="none" stroke="{shade(ORANGE, 0.8)}" stroke-width="6" stroke-linecap="round"/>'
                f'<circle cx="62" cy="112" r="36" fill="{ORANGE}" {S}/>'
                f'<path d="M34 92 L36 60 L58 80 Z M76 80 L94 60 L92 94 Z" fill="{ORANGE}" {S}/>'
                f'<path d="M44 112 Q52 118 60 112 M70 114 Q78 120 86 114" fill="none" {THIN}/>'
                f'<path d="M60 126 L64 130 L68 126" fill="none" {THIN}/>'
                f'<g font-family="{FONT}" font-weight="bold" fill="{WHITE}" stroke="{INK}" stroke-width="3">'
                f'<text x="104" y="56" font-size="30">z</text><text x="130" y="36" font-size="24">z</text></g>')
    # awake and stretching: front paws forward, back up
    return (f'<ellipse cx="120" cy="150" rx="104" ry="14" fill="{SHADOW}" opacity="0.25"/>'
            f'<path d="M30 146 L40 118 Q60 100 90 108 Q140 60 190 90 Q206 110 200 146 H178 L176 120 Q140 130 100 128 L90 146 Z" fill="{ORANGE}" {S}/>'
            f'<path d="M196 100 Q236 70 220 36" fill="none" stroke="{INK}" stroke-width="22" stroke-linecap="round"/>'
            f'<path d="M196 100 Q236 70 220 36" fill="none" stroke="{ORANGE}" stroke-width="12" stroke-linecap="round"/>'
            f'<circle cx="58" cy="100" r="36" fill="{ORANGE}" {S}/>'
            f'<path d="M30 80 L32 46 L54 68 Z M72 68 L92 48 L88 82 Z" fill="{ORANGE}" {S}/>'
            f'<ellipse cx="46" cy="98" rx="7" ry="9" fill="{INK}"/><ellipse cx="72" cy="98" rx="7" ry="9" fill="{INK}"/>'
            f'<circle cx="48" cy="95" r="2.5" fill="{WHITE}"/><circle cx="74" cy="95" r="2.5" fill="{WHITE}"/>'
            f'<path d="M52 114 Q58 120 64 114" fill="none" {THIN}/>')


def table_lamp(lit):
    glow = (f'<circle cx="90" cy="80" r="90" fill="url(#glow)"/>' if lit else "")
    shade_fill = SUN if lit else shade(SUN, 0.75)
    return (glow +
            f'<rect x="30" y="170" width="120" height="22" rx="6" fill="{WOOD}" {S}/>'
            f'<path d="M44 192 L36 290 M136 192 L144 290" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>'
            f'<path d="M44 192 L36 290 M136 192 L144 290" stroke="{WOOD}" stroke-width="7" stroke-linecap="round"/>'
            f'<path d="M66 170 Q62 150 90 146 Q118 150 114 170 Z" fill="{BLUE}" {S}/>'
            f'<rect x="84" y="110" width="12" height="40" fill="{STONE}" {S}/>'
            f'<path d="M48 112 L68 40 H112 L132 112 Z" fill="{shade_fill}" {S}/>'
            + (f'<path d="M58 100 L74 50" stroke="{WHITE}" stroke-width="6" stroke-linecap="round" opacity="0.7"/>' if lit else
               f'<path d="M60 100 L74 52" stroke="{WHITE}" stroke-width="5" stroke-linecap="round" opacity="0.3"/>'))


def doormat(w=260, h=90):
    return (f'<ellipse cx="{w / 2}" cy="{h - 10}" rx="{w / 2 - 6}" ry="10" fill="{SHADOW}" opacity="0.25"/>'
            f'<path d="M24 8 H{w - 24} L{w - 6} {h - 16} H6 Z" fill="{RED}" {S}/>'
            f'<path d="M36 20 H{w - 36} L{w - 24} {h - 28} H24 Z" fill="none" stroke="{SUN}" stroke-width="5"/>'
            + "".join(f'<path d="M{x} {h - 14} V{h - 4}" stroke="{INK}" stroke-width="4"/>' for x in range(14, w - 8, 16))
            + f'<path d="M{w / 2 - 40} {h / 2} H{w / 2 + 40}" stroke="{SUN}" stroke-width="8" stroke-linecap="round"/>')


def mailbox():
    return (f'<rect x="56" y="110" width="18" height="150" fill="{WOOD}" {S}/>'
            f'<path d="M10 110 V60 Q10 16 65 16 Q120 16 120 60 V110 Z" fill="{BLUE}" {S}/>'
            f'<path d="M10 60 Q10 16 65 16" fill="none" stroke="{WHITE}" stroke-width="6" opacity="0.4" transform="translate(10 8) scale(0.85)"/>'
            f'<rect x="120" y="40" width="10" height="50" fill="{RED}" {THIN}/><rect x="130" y="40" width="24" height="20" fill="{RED}" {THIN}/>'
            f'<rect x="30" y="74" width="70" height="10" rx="5" fill="{NAVY}"/>')


def gate(open_):
    if open_:
        # the gate swung back against the hedge: an open gap with the path beyond
        return (f'<rect x="6" y="20" width="30" height="330" rx="6" fill="{shade(WOOD, 0.85)}" {S}/>'
                f'<rect x="304" y="20" width="30" height="330" rx="6" fill="{shade(WOOD, 0.85)}" {S}/>'
                f'<path d="M36 70 L90 90 V330 L36 346 Z" fill="{WOOD}" {S}/>'
                f'<path d="M50 110 L76 118 M50 200 L76 206 M50 290 L76 294" stroke="{shade(WOOD, 0.8)}" stroke-width="6"/>')
    out = (f'<rect x="6" y="20" width="30" height="330" rx="6" fill="{shade(WOOD, 0.85)}" {S}/>'
           f'<rect x="304" y="20" width="30" height="330" rx="6" fill="{shade(WOOD, 0.85)}" {S}/>')
    for i in range(5):
        x = 44 + i * 52
        out += f'<path d="M{x} 80 L{x + 22} 58 L{x + 44} 80 V340 H{x} Z" fill="{WOOD}" {S}/>'
    out += (f'<rect x="36" y="120" width="268" height="24" rx="4" fill="{shade(WOOD, 0.8)}" {S}/>'
            f'<rect x="36" y="270" width="268" height="24" rx="4" fill="{shade(WOOD, 0.8)}" {S}/>'
            f'<path d="M40 290 L300 130" stroke="{INK}" stroke-width="20" stroke-linecap="round"/>'
            f'<path d="M40 290 L300 130" stroke="{shade(WOOD, 0.8)}" stroke-width="10" stroke-linecap="round"/>')
    return out


def padlock(open_):
    shackle = "M30 66 V44 A26 26 0 0 1 82 44 V66" if not open_ else "M30 66 V44 A26 26 0 0 1 82 44 V30"
    return (f'<path d="{shackle}" fill="none" stroke="{INK}" stroke-width="20" stroke-linecap="round"/>'
            f'<path d="{shackle}" fill="none" stroke="{STONE}" stroke-width="10" stroke-linecap="round"/>'
            + (f'<g transform="translate(0 0)"></g>' if not open_ else "")
            + f'<rect x="14" y="62" width="84" height="70" rx="12" fill="{SUN}" {S}/>'
            f'<circle cx="56" cy="90" r="9" fill="{INK}"/><path d="M52 92 H60 L62 114 H50 Z" fill="{INK}"/>'
            f'<rect x="22" y="70" width="14" height="50" rx="7" fill="url(#shine)"/>')


def flowerpot(tipped):
    pot = (f'<path d="M40 80 H160 L146 200 H54 Z" fill="{ORANGE}" {S}/>'
           f'<rect x="30" y="66" width="140" height="26" rx="6" fill="{shade(ORANGE, 0.85)}" {S}/>'
           f'<path d="M56 100 L66 184" stroke="{WHITE}" stroke-width="6" stroke-linecap="round" opacity="0.4"/>')
    plant = (f'<path d="M100 66 V20" stroke="{FOREST}" stroke-width="8"/>'
             f'<path d="M100 40 Q70 20 60 40 Q80 54 100 40 Z M100 30 Q130 6 142 28 Q122 44 100 30 Z" fill="{LEAF}" {THIN}/>'
             f'<circle cx="100" cy="18" r="14" fill="{ROSE}" {THIN}/><circle cx="100" cy="18" r="5" fill="{SUN}"/>')
    if not tipped:
        return f'<ellipse cx="100" cy="206" rx="70" ry="10" fill="{SHADOW}" opacity="0.25"/>' + plant + pot
    # lying on its side, mouth to the left, soil and the flower spilled out
    return (f'<ellipse cx="124" cy="204" rx="110" ry="10" fill="{SHADOW}" opacity="0.25"/>'
            f'<ellipse cx="60" cy="196" rx="56" ry="14" fill="{BROWN}"/>'
            f'<path d="M70 180 Q40 170 24 150" fill="none" stroke="{FOREST}" stroke-width="8" stroke-linecap="round"/>'
            f'<path d="M46 168 Q30 140 48 132 Q60 150 46 168 Z" fill="{LEAF}" {THIN}/>'
            f'<circle cx="22" cy="148" r="14" fill="{ROSE}" {THIN}/><circle cx="22" cy="148" r="5" fill="{SUN}"/>'
            f'<path d="M86 110 L214 126 V186 L86 202 Z" fill="{ORANGE}" {S}/>'
            f'<rect x="72" y="104" width="26" height="104" rx="6" fill="{shade(ORANGE, 0.85)}" {S}/>'
            f'<ellipse cx="86" cy="156" rx="8" ry="40" fill="{BROWN}"/>'
            f'<path d="M110 126 L200 136" stroke="{WHITE}" stroke-width="6" stroke-linecap="round" opacity="0.4"/>')


# ---------------------------------------------------------------- the levels

def l1():
    bg = (room("#5e5470", "#4a3e52", -0.9, wallpaper="#7a6e8c")
          + window(2.2, 2.4, 150, 180, "#232a48", "#6d6280")
          + star(px(2.0, 2.8)[0], px(2.0, 2.8)[1], 8, SUN, 'opacity="0.8"')
          + frame_picture(-1.9, 2.6, 130, 100, "#8a7a9c")
          + f'<ellipse cx="{px(0.2, -2.4)[0]}" cy="{px(0.2, -2.4)[1]}" rx="260" ry="60" fill="#6b5a6a"/>')  # a rug
    # the dim overlay with a soft glow where the lamp stands, so the lamp can be found in the dark
    lx, ly = px(-2.0, -0.4)
    darkness = (f'<defs><radialGradient id="hole" gradientUnits="userSpaceOnUse" cx="{lx}" cy="{ly - 60}" r="240">'
                f'<stop offset="0" stop-color="#0b0d1c" stop-opacity="0.3"/><stop offset="1" stop-color="#0b0d1c" stop-opacity="0.82"/>'
                f'</radialGradient></defs><rect width="{BG_W}" height="{BG_H}" fill="url(#hole)"/>')
    return {
        "bg": [bg],
        "pictures": {"darkness": (BG_W, BG_H, darkness)},
        # where the objects stand (stage, sprite, x, y in units), as the level design places them
        "layout": [(1, "l1_door", 0.2, 0.8), (1, "l1_lamp", -2.0, -0.4), (1, "l1_cat", 0.2, -2.2), (1, "@darkness", 0, 0)],
        "sprites": {
            "l1_lamp": (180, 300, table_lamp(False)),
            "l1_lamp_on": (180, 300, table_lamp(True)),
            "l1_cat": (240, 170, cat(True)),
            "l1_cat_awake": (240, 170, cat(False)),
            "l1_door": (240, 360, door(240, 360, "#b98255")),
            "l1_door_open": (240, 360, door_open(240, 360, "#b98255", BG_SKY)),
        },
    }


def l2():
    bg = (sky_and_ground("#9fd4ec", "#d8eef2", BG_GRASS, -3.0)
          # the house front: brick wall, a step and a porch roof
          + f'<rect x="0" y="{px(0, 4.8)[1]}" width="{BG_W}" height="{px(0, -1.0)[1] - px(0, 4.8)[1]}" fill="#d99a7a"/>'
          + "".join(f'<rect x="{(i % 2) * 40 + j * 80 - 40}" y="{px(0, 4.8)[1] + i * 40}" width="74" height="34" fill="#cf8d6c"/>'
                    for i in range(15) for j in range(12))
          + f'<path d="M{px(-2.0, 3.2)[0]} {px(0, 3.2)[1]} L{px(0, 4.2)[0]} {px(0, 4.2)[1]} L{px(2.0, 3.2)[0]} {px(0, 3.2)[1]} Z" fill="#8c5a48"/>'
          + f'<rect x="{px(-1.7, 0)[0]}" y="{px(0, 3.2)[1]}" width="24" height="{px(0, -1.0)[1] - px(0, 3.2)[1]}" fill="#efe2cf"/>'
          + f'<rect x="{px(1.7, 0)[0] - 24}" y="{px(0, 3.2)[1]}" width="24" height="{px(0, -1.0)[1] - px(0, 3.2)[1]}" fill="#efe2cf"/>'
          + f'<rect x="0" y="{px(0, -1.0)[1]}" width="{BG_W}" height="{px(0, -3.0)[1] - px(0, -1.0)[1]}" fill="#c9b9a5"/>'
          + f'<rect x="{px(-1.8, 0)[0]}" y="{px(0, -0.9)[1]}" width="360" height="40" fill="#b4a28c"/>'
          + window(-2.9, 1.4, 140, 160, "#cfe9f4", "#efe2cf")
          + bush(-3.4, -2.8, 70, "#86b86c") + bush(3.2, -3.2, 80, "#7aae62")
          + flowers(((-3.8, -3.4), (-3.0, -3.6), (2.8, -3.8), (3.6, -3.5)), ROSE))
    return {
        "bg": [bg],
        "layout": [(1, "l2_door", 0, 0.8), (1, "l2_mat", 0, -2.2), (1, "l2_mailbox", 2.3, -0.2)],
        "sprites": {
            "l2_door": (240, 360, door(240, 360, "#3f7fd0")),
            "l2_door_open": (240, 360, door_open(240, 360, "#3f7fd0", "#f5e6c8")),
            "l2_mat": (260, 90, doormat()),
            "l2_key": (110, 70, key_on_ground()),
            "l2_mailbox": (160, 264, mailbox()),
        },
    }


def l3():
    def garden(hedge_gap):
        _, hy = px(0, 2.4)
        _, gy = px(0, -1.2)
        out = (sky_and_ground("#9fd4ec", "#e6f3ee", "#a9cf8f", 2.4)
               + f'<circle cx="{px(2.6, 4.6)[0]}" cy="{px(0, 4.6)[1]}" r="60" fill="{SUN}" opacity="0.7"/>'
               + f'<rect x="0" y="{hy - 10}" width="{BG_W}" height="{gy - hy + 10}" fill="#7fb36a"/>'
               + "".join(f'<circle cx="{x}" cy="{hy}" r="34" fill="#7fb36a"/>' for x in range(0, BG_W + 40, 50))
               + "".join(f'<circle cx="{(i * 97) % BG_W}" cy="{hy + 30 + (i * 53) % (gy - hy - 40)}" r="14" fill="#6fa35b"/>' for i in range(30)))
        if hedge_gap:
            # the gap in the hedge where the gate hangs, with the path leading through it
            gx, gyc = px(0, 0.6)
            out += (f'<rect x="{gx - 170}" y="{hy + 20}" width="340" height="{gy - hy - 20}" fill="#c4e2b4"/>'
                    f'<ellipse cx="{gx}" cy="{hy + 20}" rx="170" ry="36" fill="#c4e2b4"/>'
                    f'<path d="M{gx - 150} {BG_H} L{gx - 60} {gy} H{gx + 60} L{gx + 150} {BG_H} Z" fill="#d8c4a4"/>'
                    f'<path d="M{gx - 60} {gy} L{gx - 30} {hy + 60} H{gx + 30} L{gx + 60} {gy} Z" fill="#e3d4b8"/>')
        else:
            out += flowers(((-2.8, -0.4), (-2.2, -0.8), (-1.0, -0.3), (0.2, -0.7), (2.6, -0.5), (3.4, -0.9)), ROSE)
            out += flowers(((-3.4, -0.9), (-1.6, -0.6), (1.0, -0.5), (3.0, 0.0)), SUN)
        out += "".join(f'<ellipse cx="{(i * 131) % BG_W}" cy="{gy + 60 + (i * 71) % (BG_H - gy - 80)}" rx="16" ry="6" fill="#98c07f"/>' for i in range(24))
        return out

    return {
        "bg": [garden(True), garden(False)],
        "layout": [(1, "l3_gate", 0, 0.6), (1, "l3_padlock", 0, 0.1), (2, "l3_key", 1.9, -2.0), (2, "l3_pot", 1.6, -1.6)],
        "sprites": {
            "l3_gate": (340, 360, gate(False)),
            "l3_gate_open": (340, 360, gate(True)),
            "l3_padlock": (112, 140, padlock(False)),
            "l3_padlock_open": (112, 140, padlock(True)),
            "l3_pot": (200, 220, flowerpot(False)),
            "l3_pot_tipped": (240, 220, flowerpot(True)),
            "l3_key": (110, 70, key_on_ground()),
        },
    }


LEVELS = {1: l1, 2: l2, 3: l3}


def all_levels():
    import levels_4_10
    import levels_11_17
    import levels_18_24
    import levels_25_30
    return {**LEVELS, **levels_4_10.LEVELS, **levels_11_17.LEVELS, **levels_18_24.LEVELS, **levels_25_30.LEVELS}

"""Level art for L18 to L24 (see levels.py for the conventions)."""
import math

from levels import BG_H, BG_W, S, THIN, door, door_open, flowers, key_on_ground, px, room, sky_and_ground, window  # noqa: F401
from levels_4_10 import drawers, person, torch  # noqa: F401
from levels_11_17 import toolbox  # noqa: F401
from style import *  # noqa: F401,F403
from ui import shade, star  # noqa: F401


def label(x, y, text, size, fill=WHITE, outline=INK, width=3, family=FONT):
    return (f'<text x="{x}" y="{y}" font-family="{family}" font-weight="bold" font-size="{size}" text-anchor="middle" '
            f'fill="{fill}" stroke="{outline}" stroke-width="{width}" paint-order="stroke">{text}</text>')


def key_button(text, colour=PAPER):
    return (f'<rect x="4" y="8" width="52" height="48" rx="10" fill="{shade(colour, 0.7)}" {S}/>'
            f'<rect x="4" y="4" width="52" height="46" rx="10" fill="{colour}" {S}/>' + label(30, 38, text, 28, INK, colour, 0))


# ---------------------------------------------------------------- L18

def safe(open_):
    out = f'<rect x="10" y="10" width="320" height="300" rx="16" fill="{STEEL}" {S}/>'
    if open_:
        out += (f'<rect x="30" y="30" width="280" height="260" rx="10" fill="{INK}" {S}/>'
                + "".join(f'<rect x="{70 + i * 60}" y="200" width="50" height="70" rx="6" fill="{SUN}" {THIN}/>' for i in range(3))
                + f'<path d="M330 30 L380 60 V280 L330 300 Z" fill="{STEEL}" {S}/>')
    else:
        out += (f'<rect x="30" y="30" width="280" height="260" rx="10" fill="{shade(STEEL, 1.15)}" {S}/>'
                f'<rect x="90" y="56" width="160" height="236" rx="8" fill="{shade(STEEL, 0.8)}" {THIN}/>'
                f'<circle cx="280" cy="160" r="18" fill="{STONE}" {S}/><rect x="40" y="40" width="20" height="240" rx="10" fill="url(#shine)"/>')
    return out + f'<rect x="30" y="308" width="40" height="14" fill="{INK}"/><rect x="270" y="308" width="40" height="14" fill="{INK}"/>'


def code_panel():
    return (f'<rect x="10" y="10" width="260" height="120" rx="12" fill="{BROWN}" {S}/>'
            f'<rect x="26" y="26" width="228" height="88" rx="8" fill="{CREAM}" {THIN}/>'
            + "".join(f'<rect x="{40 + i * 52}" y="40" width="44" height="60" rx="6" fill="none" stroke="{shade(CREAM, 0.8)}" stroke-width="4" stroke-dasharray="6 6"/>' for i in range(4)))


def uv_digit(d):
    return (f'<circle cx="30" cy="36" r="30" fill="{VIOLET}" opacity="0.35"/>' + label(30, 54, d, 50, "#e6d4ff", VIOLET, 5))


def uv_glow():
    return f'<path d="M40 0 L0 220 H300 L260 0 Z" fill="{VIOLET}" opacity="0.3"/><ellipse cx="150" cy="210" rx="150" ry="20" fill="{VIOLET}" opacity="0.35"/>'


def desk_lamp(bulb):
    return (f'<path d="M40 210 H140 L124 190 H56 Z" fill="{STEEL}" {S}/>'
            f'<path d="M90 190 V120 L130 80" fill="none" stroke="{INK}" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="M90 190 V120 L130 80" fill="none" stroke="{STONE}" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="M110 70 L160 20 L200 66 L150 104 Z" fill="{VIOLET}" {S}/>'
            + (f'<circle cx="156" cy="86" r="14" fill="{ROSE}" {THIN}/>' if bulb else f'<circle cx="156" cy="86" r="10" fill="{INK}"/>'))


def uv_bulb():
    return (f'<path d="M40 8 C60 8 68 24 64 38 C60 48 54 52 54 60 H26 C26 52 20 48 16 38 C12 24 20 8 40 8 Z" fill="{VIOLET}" {S}/>'
            f'<rect x="26" y="60" width="28" height="18" rx="3" fill="{STONE}" {S}/>')


def l18():
    bg = (room("#c9b9a5", "#8a7a6a", -2.8, wallpaper="#bba995")
          + f'<rect x="{px(-3.6, 0)[0]}" y="{px(0, 0.5)[1]}" width="240" height="18" fill="#7a5a40"/>'  # the shelf under the lamp
          + f'<rect x="{px(0.8, 0)[0]}" y="{px(0, -1.9)[1]}" width="320" height="24" fill="#7a5a40"/>'  # the desk top
          + window(2.2, 2.6, 140, 160, "#232a48", "#d8c8b0"))
    sprites = {
        "l18_safe": (390, 330, safe(False)),
        "l18_safe_open": (390, 330, safe(True)),
        "l18_panel": (280, 140, code_panel()),
        "l18_uvglow": (300, 230, uv_glow()),
        "l18_lamp": (210, 220, desk_lamp(False)),
        "l18_lamp_uv": (210, 220, desk_lamp(True)),
        "l18_drawer": (220, 180, drawers(220, 180, WOOD)),
        "l18_drawer_open": (220, 180, drawers(220, 180, WOOD, True)),
        "l18_bulb": (80, 82, uv_bulb()),
    }
    for d in range(10):
        sprites[f"l18_key_{d}"] = (60, 60, key_button(str(d)))
        sprites[f"l18_uv_{d}"] = (60, 72, uv_digit(str(d)))
    return {
        "bg": [bg],
        "layout": [(1, "l18_safe", 0, -1.2)] + [(1, f"l18_key_{k}", x, y) for k, x, y in
                                                 ((1, -0.6, -0.5), (2, 0, -0.5), (3, 0.6, -0.5), (4, -0.6, -1.1), (5, 0, -1.1), (6, 0.6, -1.1),
                                                  (7, -0.6, -1.7), (8, 0, -1.7), (9, 0.6, -1.7), (0, 0, -2.3))]
        + [(1, "l18_panel", -1.6, 2.0), (1, "l18_lamp", -2.0, -0.4), (1, "l18_drawer", 1.6, -2.6)],
        "sprites": sprites,
    }


# ---------------------------------------------------------------- L19

def candle_small(lit=False):
    return (f'<rect x="12" y="30" width="26" height="60" rx="4" fill="{PAPER}" {S}/><path d="M25 30 V18" stroke="{INK}" stroke-width="4"/>'
            + (f'<path d="M25 20 Q14 8 25 -6 Q36 8 25 20 Z" fill="{SUN}" {THIN}/>' if lit else ""))


def candelabra():
    return (f'<path d="M40 120 Q40 170 120 170 Q200 170 200 120" fill="none" stroke="{INK}" stroke-width="16"/>'
            f'<path d="M40 120 Q40 170 120 170 Q200 170 200 120" fill="none" stroke="{SUN}" stroke-width="7"/>'
            f'<rect x="112" y="110" width="16" height="150" fill="{SUN}" {S}/><ellipse cx="120" cy="262" rx="60" ry="14" fill="{SUN}" {S}/>'
            + "".join(f'<rect x="{x - 24}" y="104" width="48" height="20" rx="6" fill="{SUN}" {S}/>' for x in (40, 120, 200)))


def ghost():
    return (f'<path d="M20 200 V90 Q20 10 100 10 Q180 10 180 90 V200 L156 180 L134 200 L112 180 L90 200 L68 180 L46 200 Z" fill="{WHITE}" opacity="0.85" {S}/>'
            f'<ellipse cx="74" cy="86" rx="12" ry="16" fill="{INK}"/><ellipse cx="126" cy="86" rx="12" ry="16" fill="{INK}"/>'
            f'<ellipse cx="100" cy="130" rx="14" ry="18" fill="{INK}"/>')


def l19():
    hall = room("#5a4a6a", "#4a3a40", -2.4, wallpaper="#6a5a7a")
    bg1 = hall + window(-0.2, 2.4, 140, 220, "#232a48", "#7a6a8a") + "".join(
        f'<rect x="{px(x, 0)[0] - 40}" y="{px(0, 3.2)[1]}" width="80" height="100" fill="#7a6a5a"/>' for x in (2.4,))
    bg2 = hall + "".join(f'<rect x="{x}" y="{px(0, 4.2)[1]}" width="40" height="{px(0, -2.4)[1] - px(0, 4.2)[1]}" fill="#4a3a4a"/>' for x in (40, BG_W - 80))
    bg3 = hall + f'<rect x="{px(-3.6, 0)[0]}" y="{px(0, 0.0)[1]}" width="{BG_W - 120}" height="26" fill="#6a4a3a"/>' \
        + f'<rect x="{px(-3.6, 0)[0]}" y="{px(0, 0.0)[1] + 26}" width="{BG_W - 120}" height="140" fill="#5a3a2a"/>'
    stand = (f'<rect x="30" y="120" width="80" height="110" rx="10" fill="{NAVY}" {S}/>'
             f'<path d="M50 120 V20 Q50 4 64 8" fill="none" stroke="{INK}" stroke-width="12" stroke-linecap="round"/><path d="M50 120 V20 Q50 4 64 8" fill="none" stroke="{RED}" stroke-width="5" stroke-linecap="round"/>'
             f'<path d="M80 120 V30" stroke="{INK}" stroke-width="12" stroke-linecap="round"/><path d="M80 120 V30" stroke="{SUN}" stroke-width="5" stroke-linecap="round"/>')
    coat = (f'<rect x="80" y="0" width="40" height="20" rx="6" fill="{WOOD}" {S}/>'
            f'<path d="M100 20 L40 60 L20 300 H180 L160 60 Z" fill="{BROWN}" {S}/>'
            f'<path d="M100 20 L80 120 L100 300 M100 20 L120 120 L100 300" fill="none" stroke="{shade(BROWN, 0.7)}" stroke-width="5"/>'
            f'<rect x="40" y="200" width="40" height="40" rx="6" fill="{shade(BROWN, 0.85)}" {THIN}/>')
    shelf = (f'<rect x="10" y="10" width="300" height="440" rx="8" fill="{BROWN}" {S}/>'
             + "".join(f'<rect x="24" y="{30 + r * 104}" width="272" height="90" fill="{shade(BROWN, 0.6)}"/>' for r in range(4))
             + "".join(f'<rect x="{30 + (i * 23) % 250}" y="{40 + (i // 11) * 104 + (i % 3) * 6}" width="18" height="{74 - (i % 3) * 6}" fill="{(RED, BLUE, LEAF, SUN, VIOLET)[i % 5]}" {THIN}/>'
                       for i in range(44)))
    chair = (f'<rect x="30" y="10" width="20" height="220" rx="6" fill="{BROWN}" {S}/><rect x="130" y="10" width="20" height="220" rx="6" fill="{BROWN}" {S}/>'
             f'<rect x="30" y="20" width="120" height="70" rx="8" fill="{RED}" {S}/><rect x="20" y="120" width="140" height="30" rx="8" fill="{RED}" {S}/>')
    flames = "".join(f'<path d="M{x} 40 Q{x - 12} 24 {x} 4 Q{x + 12} 24 {x} 40 Z" fill="{SUN}" {THIN}/>' for x in (40, 120, 200))
    wicks = f'<rect x="6" y="6" width="228" height="48" rx="12" fill="{SUN}" opacity="0.0"/>'
    return {
        "bg": [bg1, bg2, bg3],
        "layout": [(1, "l19_stand", -2.0, -1.6), (1, "l19_coat", 1.8, 0.8), (2, "l19_bookshelf", -1.2, 0.2), (3, "l19_chair", -1.8, -2.0),
                   (3, "l19_candelabra", 0, 0.8), (3, "l19_door", 2.2, -0.6)],
        "pictures": {"blackout": (64, 64, '<rect width="64" height="64" fill="#000"/>')},
        "sprites": {
            "l19_stand": (140, 240, stand),
            "l19_coat": (200, 310, coat),
            "l19_bookshelf": (320, 460, shelf),
            "l19_chair": (180, 240, chair),
            "l19_candelabra": (240, 280, candelabra()),
            "l19_candle": (50, 96, candle_small()),
            "l19_wicks": (240, 60, wicks),
            "l19_flames": (240, 44, flames),
            "l19_ghost": (200, 210, ghost()),
            "l19_door": (200, 320, door(200, 320, "#6a4a7a")),
            "l19_door_open": (200, 320, door_open(200, 320, "#6a4a7a", "#2a2a48")),
        },
    }


# ---------------------------------------------------------------- L20

def bomb():
    return (f'<ellipse cx="170" cy="300" rx="150" ry="16" fill="{SHADOW}" opacity="0.25"/>'
            f'<rect x="20" y="60" width="300" height="230" rx="20" fill="{INK}" stroke="#1e1622" stroke-width="6"/>'
            f'<rect x="60" y="80" width="220" height="70" rx="10" fill="#1e1622" {S}/>'
            f'<rect x="40" y="170" width="260" height="30" rx="6" fill="{STEEL}" {THIN}/>'
            + "".join(f'<rect x="{30 + i * 70}" y="20" width="50" height="60" rx="20" fill="{RED if i % 2 else shade(RED, 0.8)}" {S}/>' for i in range(4)))


def wire(colour, cut):
    if cut:
        return (f'<path d="M20 0 Q0 30 16 50" fill="none" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>'
                f'<path d="M20 0 Q0 30 16 50" fill="none" stroke="{colour}" stroke-width="9" stroke-linecap="round"/>'
                f'<path d="M24 110 Q40 90 28 70" fill="none" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>'
                f'<path d="M24 110 Q40 90 28 70" fill="none" stroke="{colour}" stroke-width="9" stroke-linecap="round"/>')
    return (f'<path d="M20 0 Q0 55 24 110" fill="none" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>'
            f'<path d="M20 0 Q0 55 24 110" fill="none" stroke="{colour}" stroke-width="9" stroke-linecap="round"/>')


def lcd_digit(d):
    return f'<rect width="48" height="64" rx="6" fill="#1e1622"/>' + label(24, 52, d, 50, "#ff5a4a", "#1e1622", 0, "DejaVu Sans Mono")


def l20():
    bg = room("#d8c8b0", "#a08a70", -2.0, wallpaper="#ccb89c") + window(2.4, 2.6, 150, 170)
    trash = (f'<path d="M20 40 H140 L126 180 H34 Z" fill="{STEEL}" {S}/><rect x="10" y="24" width="140" height="22" rx="6" fill="{STONE}" {S}/>'
             + "".join(f'<path d="M{50 + i * 30} 60 L{52 + i * 26} 164" stroke="{shade(STEEL, 0.8)}" stroke-width="5"/>' for i in range(3))
             + f'<path d="M60 24 Q70 0 96 10 Q110 20 100 24" fill="{PAPER}" {THIN}/>')
    rug = (f'<ellipse cx="160" cy="50" rx="150" ry="40" fill="{VIOLET}" {S}/><ellipse cx="160" cy="50" rx="110" ry="26" fill="none" stroke="{ROSE}" stroke-width="6"/>')
    flash = (f'<circle cx="200" cy="200" r="190" fill="{SUN}" opacity="0.5"/>'
             + star(200, 200, 190, WHITE, 'opacity="0.85"', 12, 0.5) + f'<circle cx="200" cy="200" r="80" fill="{WHITE}"/>')
    sprites = {
        "l20_bomb": (340, 320, bomb()),
        "l20_wire_red": (50, 112, wire(RED, False)), "l20_wire_red_cut": (50, 112, wire(RED, True)),
        "l20_wire_blue": (50, 112, wire(BLUE, False)), "l20_wire_blue_cut": (50, 112, wire(BLUE, True)),
        "l20_wire_yellow": (50, 112, wire(SUN, False)), "l20_wire_yellow_cut": (50, 112, wire(SUN, True)),
        "l20_trash": (160, 190, trash),
        "l20_rug": (320, 100, rug),
        "l20_toolbox": (240, 146, toolbox(False, BLUE)),
        "l20_toolbox_open": (240, 146, toolbox(True, BLUE)),
        "l20_flash": (400, 400, flash),
    }
    for d in range(10):
        sprites[f"l20_digit_{d}"] = (48, 64, lcd_digit(str(d)))
    return {
        "bg": [bg],
        "layout": [(1, "l20_bomb", 0, -0.6), (1, "l20_wire_red", -0.6, -0.9), (1, "l20_wire_blue", 0, -0.9), (1, "l20_wire_yellow", 0.6, -0.9),
                   (1, "l20_digit_3", -0.25, 0.15), (1, "l20_digit_0", 0.25, 0.15), (1, "l20_trash", -2.0, -2.6), (1, "l20_rug", -0.4, -3.2),
                   (1, "l20_toolbox", 2.0, -2.6)],
        "sprites": sprites,
    }


# ---------------------------------------------------------------- L21

def bus():
    return (f'<rect x="10" y="20" width="580" height="240" rx="30" fill="{SUN}" {S}/>'
            + "".join(f'<rect x="{120 + i * 110}" y="50" width="90" height="80" rx="8" fill="{SKY}" {S}/>' for i in range(4))
            + f'<rect x="30" y="50" width="70" height="150" rx="8" fill="{SKY}" {S}/>'
            f'<rect x="10" y="170" width="580" height="20" fill="{ORANGE}"/>'
            f'<circle cx="140" cy="260" r="40" fill="{INK}"/><circle cx="140" cy="260" r="16" fill="{STONE}"/>'
            f'<circle cx="470" cy="260" r="40" fill="{INK}"/><circle cx="470" cy="260" r="16" fill="{STONE}"/>'
            f'<rect x="14" y="140" width="20" height="26" rx="6" fill="{WHITE}" {THIN}/>')


def l21():
    street = (sky_and_ground("#9fd4ec", "#e6f3ee", "#9a9aa4", -1.2)
              + f'<rect x="0" y="{px(0, -1.2)[1]}" width="{BG_W}" height="30" fill="#c8c8d0"/>'
              + "".join(f'<rect x="{x}" y="{px(0, -2.6)[1]}" width="60" height="12" fill="#f4f4f4"/>' for x in range(0, BG_W, 120)))
    bg1 = street + f'<rect x="{px(-3.4, 0)[0]}" y="{px(0, 4.0)[1]}" width="{BG_W - 80}" height="40" fill="#6a8ab0"/>' \
        + f'<rect x="{px(2.6, 0)[0]}" y="{px(0, 4.0)[1]}" width="14" height="{px(0, -1.2)[1] - px(0, 4.0)[1]}" fill="#5a6a80"/>'
    bg2 = (sky_and_ground("#9fd4ec", "#e6f3ee", "#a9cf8f", 0.4)
           + "".join(f'<circle cx="{px(x, 1.4)[0]}" cy="{px(0, 1.4)[1]}" r="90" fill="#7cb866"/>' for x in (-3.0, 3.2))
           + flowers(((-2.6, -2.4), (2.6, -2.8), (-1.8, -3.2), (3.2, -1.8)), ROSE))
    bg3 = (room("#f2e2c8", "#c9b291", -2.0) + "".join(
        f'<rect x="{px(-3.4, 0)[0]}" y="{px(0, 3.0 - r * 1.2)[1]}" width="240" height="14" fill="#a07850"/>'
        + "".join(f'<rect x="{px(-3.3 + i * 0.5, 0)[0]}" y="{px(0, 3.0 - r * 1.2)[1] - 50}" width="36" height="50" rx="4" fill="{c}" opacity="0.7"/>'
                  for i, c in enumerate(("#d96a5a", "#6aa0d0", "#e8c050", "#8ac070"))) for r in range(3)))
    bench = (f'<rect x="20" y="30" width="300" height="24" rx="8" fill="{WOOD}" {S}/><rect x="20" y="70" width="300" height="24" rx="8" fill="{WOOD}" {S}/>'
             f'<rect x="40" y="94" width="20" height="60" fill="{STEEL}" {S}/><rect x="280" y="94" width="20" height="60" fill="{STEEL}" {S}/>')
    call = (f'<rect x="30" y="0" width="20" height="240" fill="{STEEL}" {S}/><rect x="6" y="40" width="68" height="90" rx="10" fill="{BLUE}" {S}/>'
            f'<circle cx="40" cy="84" r="20" fill="{RED}" {S}/><circle cx="34" cy="78" r="6" fill="{WHITE}" opacity="0.6"/>')
    fountain = (f'<ellipse cx="160" cy="190" rx="150" ry="40" fill="{STONE}" {S}/><ellipse cx="160" cy="184" rx="124" ry="26" fill="{SKY}" {THIN}/>'
                f'<rect x="146" y="80" width="28" height="110" fill="{STONE}" {S}/><ellipse cx="160" cy="80" rx="60" ry="16" fill="{STONE}" {S}/>'
                f'<path d="M160 70 Q120 20 100 120 M160 70 Q200 20 220 120" fill="none" stroke="{SKY}" stroke-width="8" stroke-linecap="round"/>'
                f'<circle cx="200" cy="184" r="8" fill="{SUN}" {THIN}/>')
    vending = (f'<rect x="10" y="10" width="260" height="440" rx="16" fill="{RED}" {S}/>'
               f'<rect x="30" y="30" width="160" height="280" rx="8" fill="#dff1f7" {S}/>'
               + "".join(f'<rect x="{44 + (i % 3) * 48}" y="{50 + (i // 3) * 64}" width="36" height="50" rx="6" fill="{(BLUE, SUN, LEAF)[i % 3]}" {THIN}/>' for i in range(12))
               + f'<rect x="206" y="60" width="48" height="80" rx="6" fill="{INK}" {THIN}/><rect x="222" y="160" width="16" height="40" rx="4" fill="{INK}"/>'
               f'<rect x="40" y="340" width="200" height="70" rx="8" fill="{INK}" {S}/>')
    driver = person("#e8b48c", "#4a3020", NAVY, "happy", w=140, h=180)
    return {
        "bg": [bg1, bg2, bg3],
        "layout": [(1, "l21_bench", -1.8, -2.4), (1, "l21_button", 2.2, -0.4), (2, "l21_fountain", 0.4, -1.6), (3, "l21_vending", 1.2, -0.8)],
        "sprites": {
            "l21_bench": (340, 160, bench),
            "l21_button": (80, 240, call),
            "l21_bus": (600, 310, bus()),
            "l21_driver": (140, 180, driver),
            "l21_fountain": (320, 240, fountain),
            "l21_vending": (280, 460, vending),
        },
    }


# ---------------------------------------------------------------- L22

def reel_digit(d):
    return f'<rect width="150" height="90" fill="{PAPER}"/>' + label(75, 72, d, 72, INK, PAPER, 0)


def reel_windows(name, centres, width, height, body):
    """The body with a 170 x 110 hole at each centre (pixels), through which the reels show."""
    holes = "".join(f'<rect x="{cx - 85}" y="{cy - 55}" width="170" height="110" fill="black"/>' for cx, cy in centres)
    return (f'<mask id="{name}-windows" maskUnits="userSpaceOnUse" x="0" y="0" width="{width}" height="{height}">'
            f'<rect width="{width}" height="{height}" fill="white"/>{holes}</mask><g mask="url(#{name}-windows)">{body}</g>')


def l22():
    # The reels run behind the stage: the background and the machine both leave the two reel
    # windows open, and the window frames cover the edges.
    bg = reel_windows("bg", [px(-0.9, 0.8), px(0.9, 0.8)], BG_W, BG_H,
                      room("#3a3050", "#5a4a6a", -3.0) + "".join(star((i * 131) % BG_W, (i * 89) % 900, 5, SUN, 'opacity="0.3"') for i in range(20)))
    bg2 = (room("#3a3050", "#5a4a6a", -3.0) + "".join(f'<circle cx="{(i * 97) % BG_W}" cy="{(i * 61) % 900}" r="4" fill="{ROSE}" opacity="0.4"/>' for i in range(30)))
    window_mask = (f'<rect x="6" y="6" width="168" height="108" rx="14" fill="none" stroke="{SUN}" stroke-width="14"/>'
                   f'<rect x="6" y="6" width="168" height="108" rx="14" fill="none" {S}/>')
    machine = reel_windows("machine", [(170, 200), (350, 200)], 520, 440,
                           f'<rect x="10" y="10" width="500" height="420" rx="30" fill="{RED}" {S}/>'
                           f'<rect x="40" y="110" width="440" height="180" rx="16" fill="{INK}" {S}/>'
                           + "".join(f'<circle cx="{50 + i * 42}" cy="60" r="9" fill="{SUN}" {THIN}/>' for i in range(11)))
    big = (f'<rect x="6" y="10" width="188" height="96" rx="20" fill="{shade(ORANGE, 0.7)}" {S}/><rect x="6" y="4" width="188" height="90" rx="20" fill="{ORANGE}" {S}/>'
           + label(100, 46, "BIG", 34) + label(100, 80, "5–9", 28))
    small = (f'<rect x="6" y="10" width="188" height="96" rx="20" fill="{shade(BLUE, 0.7)}" {S}/><rect x="6" y="4" width="188" height="90" rx="20" fill="{BLUE}" {S}/>'
             + label(100, 46, "SMALL", 30) + label(100, 80, "0–4", 28))
    tray = (f'<path d="M10 20 H230 L210 70 H30 Z" fill="{STEEL}" {S}/>'
            f'<circle cx="120" cy="36" r="22" fill="{STONE}" {S}/><circle cx="120" cy="36" r="14" fill="{VIOLET}" {THIN}/>')
    lamp = lambda on: (f'<circle cx="30" cy="30" r="24" fill="{SUN if on else shade(SUN, 0.45)}" {S}/>'
                       + (f'<circle cx="30" cy="30" r="30" fill="{SUN}" opacity="0.35"/>' if on else ""))
    marker = f'<rect x="4" y="4" width="64" height="64" rx="12" fill="none" stroke="{WHITE}" stroke-width="8"/><rect x="4" y="4" width="64" height="64" rx="12" fill="none" {THIN}/>'
    # around the ten lamps: 2.72 x 3.2475 units between their centres
    board = f'<rect x="10" y="10" width="400" height="450" rx="26" fill="{VIOLET}" {S}/><rect x="40" y="40" width="340" height="390" rx="16" fill="{INK}" {THIN}/>'
    btn = lambda colour, text: (f'<rect x="6" y="10" width="148" height="86" rx="40" fill="{shade(colour, 0.7)}" {S}/>'
                                f'<rect x="6" y="4" width="148" height="80" rx="40" fill="{colour}" {S}/>' + label(80, 58, text, 28))
    coinslot = (f'<rect x="10" y="10" width="120" height="110" rx="12" fill="{STEEL}" {S}/><rect x="62" y="26" width="14" height="50" rx="4" fill="{INK}"/>'
                f'<circle cx="70" cy="96" r="10" fill="{VIOLET}" {THIN}/>')
    counter = (f'<rect x="10" y="60" width="300" height="120" rx="10" fill="{WOOD}" {S}/><rect x="0" y="46" width="320" height="24" rx="6" fill="{shade(WOOD, 0.8)}" {S}/>'
               + "".join(f'<rect x="{30 + i * 70}" y="90" width="50" height="60" rx="6" fill="{(ROSE, SKY, SUN, LEAF)[i]}" {THIN}/>' for i in range(4)))
    clerk = person("#f3d2b3", "#2a2a3a", LEAF, "happy", w=160, h=200)
    sprites = {
        "l22_machine": (520, 440, machine),
        "l22_window": (180, 120, window_mask),
        "vdm_sw22_big": (200, 110, big),
        "vdm_sw22_small": (200, 110, small),
        "l22_tray": (240, 80, tray),
        "l22_board": (420, 470, board),
        "l22_lamp": (60, 60, lamp(False)),
        "l22_lamp_on": (60, 60, lamp(True)),
        "l22_star": (60, 60, star(30, 31, 26, SUN, S)),
        "l22_marker": (72, 72, marker),
        "l22_btn_start": (160, 100, btn(LEAF, "▶")),
        "l22_btn_stop": (160, 100, btn(RED, "■")),
        "l22_coinslot": (140, 130, coinslot),
        "l22_counter": (320, 190, counter),
        "l22_clerk": (160, 200, clerk),
    }
    for d in range(10):
        sprites[f"l22_digit_{d}"] = (150, 90, reel_digit(str(d)))
    return {
        "bg": [bg, bg2],
        "layout": [(1, "l22_machine", 0, 0.6), (1, "l22_digit_7", -0.9, 0.8), (1, "l22_digit_2", 0.9, 0.8), (1, "l22_window", -0.9, 0.8),
                   (1, "l22_window", 0.9, 0.8), (1, "vdm_sw22_big", -1.0, -1.6), (1, "vdm_sw22_small", 1.0, -1.6),
                   (2, "l22_board", 0, 1.876), (2, "l22_coinslot", 0, -0.75), (2, "l22_btn_start", -1.55, -0.75), (2, "l22_btn_stop", 1.55, -0.75),
                   (2, "l22_clerk", 1.5, -2.2), (2, "l22_counter", 0.9, -2.8), (2, "l22_lamp_on", 0, 3.5), (2, "l22_marker", 0, 3.5)],
        "sprites": sprites,
    }


# ---------------------------------------------------------------- L23

def robot(on):
    eye = SKY if on else STONE
    return (f'<rect x="60" y="0" width="8" height="30" fill="{INK}"/><circle cx="64" cy="0" r="8" fill="{RED if on else STONE}" {THIN}/>'
            f'<rect x="20" y="26" width="88" height="70" rx="14" fill="{STEEL}" {S}/>'
            f'<circle cx="46" cy="60" r="12" fill="{eye}" {THIN}/><circle cx="82" cy="60" r="12" fill="{eye}" {THIN}/>'
            f'<rect x="10" y="100" width="108" height="80" rx="12" fill="{STONE}" {S}/>'
            f'<rect x="44" y="118" width="40" height="30" rx="6" fill="{INK}"/>'
            f'<rect x="50" y="124" width="12" height="18" fill="{LEAF if on else INK}"/><rect x="66" y="124" width="12" height="18" fill="{LEAF if on else INK}"/>'
            f'<rect x="20" y="180" width="30" height="30" rx="6" fill="{INK}"/><rect x="78" y="180" width="30" height="30" rx="6" fill="{INK}"/>')


def l23():
    bg = (room("#dce8f0", "#b9a88f", -2.8, wallpaper="#cddce8")
          + f'<rect x="{px(0.6, 0)[0]}" y="{px(0, 1.4)[1]}" width="240" height="20" fill="#a07850"/>'  # the shelf under the jar
          + window(0.6, 3.4, 140, 110))
    car = (f'<path d="M20 60 Q30 20 80 20 H120 Q150 20 170 50 H190 Q200 50 200 70 V86 H10 V70 Q10 60 20 60 Z" fill="{RED}" {S}/>'
           f'<path d="M60 30 H110 V56 H50 Z" fill="{SKY}" {THIN}/><circle cx="50" cy="88" r="16" fill="{INK}"/><circle cx="160" cy="88" r="16" fill="{INK}"/>')
    clock = (f'<circle cx="80" cy="80" r="70" fill="{PAPER}" {S}/><circle cx="80" cy="80" r="56" fill="none" stroke="{CREAM}" stroke-width="6"/>'
             + "".join(f'<path d="M{80 + 50 * math.cos(math.radians(a))} {80 + 50 * math.sin(math.radians(a))} L{80 + 58 * math.cos(math.radians(a))} {80 + 58 * math.sin(math.radians(a))}" stroke="{INK}" stroke-width="5"/>' for a in range(0, 360, 30))
             + f'<path d="M80 80 L80 38 M80 80 L108 92" stroke="{INK}" stroke-width="7" stroke-linecap="round"/><circle cx="80" cy="80" r="6" fill="{RED}"/>')
    jar = (f'<rect x="30" y="10" width="80" height="24" rx="8" fill="{RED}" {S}/>'
           f'<path d="M24 34 H116 Q130 60 126 130 Q124 150 104 150 H36 Q16 150 14 130 Q10 60 24 34 Z" fill="#e9f6fb" opacity="0.95" {S}/>'
           + "".join(f'<circle cx="{x}" cy="{y}" r="14" fill="{WOOD}" {THIN}/>' for x, y in ((50, 120), (90, 118), (70, 96), (46, 84), (96, 86))))
    broken = (f'<path d="M20 60 L40 30 L60 56 L80 24 L100 58 L120 40 L130 70 H10 Z" fill="#e9f6fb" {S}/>'
              + "".join(f'<circle cx="{x}" cy="{y}" r="12" fill="{WOOD}" {THIN}/>' for x, y in ((30, 74), (110, 78), (150, 66))))
    return {
        "bg": [bg],
        "layout": [(1, "l23_door", -2.4, 0.2), (1, "l23_clock", -1.8, 2.8), (1, "l23_jar", 1.6, 1.8), (1, "l23_robot", -1.6, -2.2),
                   (1, "l23_car", 0.6, -3.0)],
        "sprites": {
            "l23_robot": (130, 214, robot(False)),
            "l23_robot_on": (130, 214, robot(True)),
            "l23_car": (210, 110, car),
            "l23_clock": (160, 160, clock),
            "l23_jar": (140, 160, jar),
            "l23_jar_broken": (170, 90, broken),
            "l23_key": (110, 70, key_on_ground()),
            "l23_door": (200, 340, door(200, 340, "#4f8a5a")),
            "l23_door_open": (200, 340, door_open(200, 340, "#4f8a5a", "#f5e6c8")),
        },
    }


# ---------------------------------------------------------------- L24

def telescope():
    return (f'<path d="M100 180 L60 290 M120 180 L120 290 M140 180 L180 290" stroke="{INK}" stroke-width="14" stroke-linecap="round"/>'
            f'<path d="M100 180 L60 290 M120 180 L120 290 M140 180 L180 290" stroke="{WOOD}" stroke-width="6" stroke-linecap="round"/>'
            f'<g transform="rotate(-30 120 150)"><rect x="20" y="126" width="200" height="48" rx="10" fill="{NAVY}" {S}/>'
            f'<rect x="200" y="116" width="50" height="68" rx="8" fill="{BLUE}" {S}/><rect x="0" y="136" width="24" height="28" rx="4" fill="{STONE}" {S}/>'
            f'<rect x="40" y="132" width="150" height="12" rx="6" fill="url(#shine)"/></g>')


def pendant():
    dots = ((150, 60), (240, 150), (150, 240), (60, 150))
    return (f'<circle cx="150" cy="150" r="140" fill="{SUN}" {S}/><circle cx="150" cy="150" r="120" fill="{NAVY}" {S}/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="16" fill="{WHITE}" {THIN}/>' for x, y in dots)
            + f'<path d="M176 66 A100 100 0 0 1 236 124" fill="none" stroke="{SUN}" stroke-width="8" stroke-linecap="round"/>'
            f'<path d="M222 112 L238 128 L242 104" fill="none" stroke="{SUN}" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<circle cx="150" cy="60" r="24" fill="none" stroke="{SUN}" stroke-width="5"/>')


def l24():
    bg1 = (f'<rect width="{BG_W}" height="{BG_H}" fill="#2a2f55"/>'
           + "".join(star((i * 137) % BG_W, (i * 71) % 700, 3 + i % 3, WHITE, 'opacity="0.5"') for i in range(40))
           + f'<path d="M0 {px(0, -0.6)[1]} L{BG_W / 2} {px(0, 0.6)[1]} L{BG_W} {px(0, -0.6)[1]} V{BG_H} H0 Z" fill="#8a4a40"/>'
           + "".join(f'<path d="M0 {px(0, -0.6)[1] + 60 * i} L{BG_W / 2} {px(0, 0.6)[1] + 60 * i} L{BG_W} {px(0, -0.6)[1] + 60 * i}" fill="none" stroke="#7a3a32" stroke-width="8"/>' for i in range(1, 12)))
    bg2 = (f'<rect width="{BG_W}" height="{BG_H}" fill="#141833"/>'
           + "".join(star((i * 173) % BG_W, (i * 311) % BG_H, 2 + i % 2, WHITE, 'opacity="0.35"') for i in range(60))
           + f'<circle cx="{BG_W / 2}" cy="{BG_H / 2}" r="520" fill="none" stroke="#000" stroke-width="160" opacity="0.8"/>')
    cap = f'<ellipse cx="40" cy="40" rx="30" ry="36" fill="{INK}" stroke="#1e1622" stroke-width="5"/><ellipse cx="36" cy="34" rx="10" ry="14" fill="#5a4a60"/>'
    sky_star = star(40, 42, 34, SUN, S) + f'<circle cx="40" cy="42" r="40" fill="{SUN}" opacity="0.2"/>'
    decoy = star(30, 31, 18, shade(SUN, 0.7), THIN)
    # the lines join StarTop (0,2.2), StarRight (1.8,0.4), StarBottom (0,-1.4), StarLeft (-1.8,0.4); the sprite's centre is (0,0.4)
    pts = [(200 + 100 * x, 200 - 100 * (y - 0.4)) for x, y in ((0, 2.2), (1.8, 0.4), (0, -1.4), (-1.8, 0.4))]
    lines = (f'<polygon points="{" ".join(f"{x},{y}" for x, y in pts)}" fill="none" stroke="{SUN}" stroke-width="8" stroke-linejoin="round" opacity="0.9"/>')
    shooting = (f'<path d="M10 60 L180 20" stroke="{WHITE}" stroke-width="6" stroke-linecap="round" opacity="0.6"/>' + star(190, 18, 16, WHITE, THIN))
    eyepiece = (f'<ellipse cx="80" cy="40" rx="74" ry="34" fill="{NAVY}" {S}/><ellipse cx="80" cy="40" rx="50" ry="20" fill="{STEEL}" {S}/>'
                f'<path d="M60 40 L80 26 L100 40" fill="none" stroke="{WHITE}" stroke-width="6" stroke-linecap="round" stroke-linejoin="round" transform="rotate(180 80 36)"/>')
    girl = person("#f3d2b3", "#2a2a3a", VIOLET, "happy", w=200, h=260)
    return {
        "bg": [bg1, bg2],
        "layout": [(1, "l24_girl", -1.4, -1.6), (1, "l24_telescope", 1.2, -0.8), (1, "l24_cap", 2.15, -0.25),
                   (2, "l24_lines", 0, 0.4), (2, "l24_star", 0, 2.2), (2, "l24_star", 1.8, 0.4), (2, "l24_star", 0, -1.4), (2, "l24_star", -1.8, 0.4),
                   (2, "l24_decoy", -1.2, 2.8), (2, "l24_decoy", 1.4, -2.2), (2, "l24_decoy", -2.2, -1.8), (2, "l24_eyepiece", 0, -3.4)],
        "sprites": {
            "l24_girl": (200, 260, girl),
            "l24_pendant": (300, 300, pendant()),
            "l24_telescope": (280, 300, telescope()),
            "l24_cap": (80, 80, cap),
            "l24_star": (80, 84, sky_star),
            "l24_decoy": (60, 62, decoy),
            "l24_lines": (400, 400, lines),
            "l24_shooting_star": (210, 70, shooting),
            "l24_eyepiece": (160, 80, eyepiece),
        },
    }


LEVELS = {18: l18, 19: l19, 20: l20, 21: l21, 22: l22, 23: l23, 24: l24}

"""Level art for L11 to L17 (see levels.py for the conventions)."""
import math

from levels import BG_H, BG_W, S, THIN, bush, cat, door, flowers, px, room, sky_and_ground, window  # noqa: F401
from levels_4_10 import basket, cardboard_box, fence, person  # noqa: F401
from style import *  # noqa: F401,F403
from ui import shade, star  # noqa: F401


def toolbox(open_, colour=RED):
    out = (f'<ellipse cx="110" cy="136" rx="100" ry="8" fill="{SHADOW}" opacity="0.25"/>'
           f'<rect x="10" y="50" width="200" height="84" rx="10" fill="{colour}" {S}/>'
           f'<rect x="10" y="84" width="200" height="12" fill="{shade(colour, 0.75)}"/>'
           f'<rect x="96" y="78" width="28" height="20" rx="4" fill="{STONE}" {THIN}/>')
    if open_:
        out += (f'<path d="M10 50 L30 6 H230 L210 50 Z" fill="{shade(colour, 0.85)}" {S}/>'
                f'<rect x="20" y="40" width="180" height="16" fill="{INK}" opacity="0.6"/>')
    else:
        out += (f'<path d="M70 50 V30 Q70 20 80 20 H140 Q150 20 150 30 V50" fill="none" stroke="{INK}" stroke-width="12"/>'
                f'<path d="M70 50 V30 Q70 20 80 20 H140 Q150 20 150 30 V50" fill="none" stroke="{STEEL}" stroke-width="5"/>'
                f'<rect x="10" y="40" width="200" height="22" rx="6" fill="{shade(colour, 0.85)}" {S}/>')
    return out


def fish(w=120, h=70, colour=ORANGE):
    return (f'<path d="M{w - 10} 10 L{w - 40} {h / 2} L{w - 10} {h - 10} Z" fill="{colour}" {S}/>'
            f'<ellipse cx="{w / 2 - 10}" cy="{h / 2}" rx="{w / 2 - 24}" ry="{h / 2 - 10}" fill="{colour}" {S}/>'
            f'<circle cx="28" cy="{h / 2 - 4}" r="5" fill="{INK}"/><path d="M50 20 Q58 {h / 2} 50 {h - 20}" fill="none" {THIN}/>')


def pond(w=520, h=220):
    return (f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w / 2 - 6}" ry="{h / 2 - 6}" fill="{BLUE}" {S}/>'
            f'<ellipse cx="{w / 2}" cy="{h / 2 - 6}" rx="{w / 2 - 30}" ry="{h / 2 - 30}" fill="{SKY}" opacity="0.5"/>'
            f'<path d="M{w * 0.2} {h * 0.4} Q{w * 0.3} {h * 0.35} {w * 0.4} {h * 0.4} M{w * 0.55} {h * 0.62} Q{w * 0.65} {h * 0.57} {w * 0.75} {h * 0.62}" '
            f'fill="none" stroke="{WHITE}" stroke-width="5" stroke-linecap="round" opacity="0.7"/>')


def l11():
    bg1 = (sky_and_ground("#9fd4ec", "#e0f0ea", "#a9cf8f", 0.6)
           + f'<path d="M0 {px(0, 0.6)[1]} Q{BG_W * 0.3} {px(0, 1.8)[1]} {BG_W * 0.6} {px(0, 0.6)[1]} Z" fill="#8fbf74"/>'
           + f'<path d="M{BG_W * 0.5} {px(0, 0.6)[1]} Q{BG_W * 0.8} {px(0, 1.5)[1]} {BG_W} {px(0, 0.6)[1]} Z" fill="#98c47c"/>'
           + flowers(((-3.2, -1.0), (-2.6, -3.2), (2.8, -3.0), (3.4, -0.8)), WHITE))
    bg2 = (room("#b88e64", "#8a6a4a", -1.2, skirting=False)
           + "".join(f'<rect x="{x}" y="0" width="8" height="{px(0, -1.2)[1]}" fill="#a57c54"/>' for x in range(40, BG_W, 100))
           + f'<rect x="{px(-3.2, 0)[0]}" y="{px(0, 2.2)[1]}" width="300" height="20" fill="#6e5238"/>'
           + "".join(f'<rect x="{px(-3.0 + i * 0.8, 0)[0]}" y="{px(0, 2.9)[1]}" width="40" height="70" rx="6" fill="{c}" opacity="0.7"/>'
                     for i, c in enumerate(("#8a9aa8", "#c8905a", "#7aa070"))))
    bush_s = (f'<g fill="#5fa24c" {S}><circle cx="60" cy="110" r="56"/><circle cx="150" cy="100" r="64"/><circle cx="104" cy="60" r="56"/></g>'
              f'<g fill="{LEAF}"><circle cx="60" cy="110" r="50"/><circle cx="150" cy="100" r="58"/><circle cx="104" cy="60" r="50"/></g>'
              + "".join(f'<circle cx="{x}" cy="{y}" r="6" fill="{shade(LEAF, 1.3)}"/>' for x, y in ((80, 70), (140, 90), (60, 120), (170, 60))))
    stick = (f'<path d="M10 30 L130 20" stroke="{INK}" stroke-width="18" stroke-linecap="round"/>'
             f'<path d="M10 30 L130 20" stroke="{BROWN}" stroke-width="8" stroke-linecap="round"/>'
             f'<path d="M80 24 L100 6" stroke="{INK}" stroke-width="12" stroke-linecap="round"/><path d="M80 24 L100 6" stroke="{BROWN}" stroke-width="4" stroke-linecap="round"/>')
    rod = (f'<path d="M20 380 L300 40" stroke="{INK}" stroke-width="14" stroke-linecap="round"/>'
           f'<path d="M20 380 L300 40" stroke="{WOOD}" stroke-width="6" stroke-linecap="round"/>'
           f'<path d="M300 40 Q380 60 400 300" fill="none" stroke="{BLUE}" stroke-width="3"/>')
    bobber = (f'<ellipse cx="30" cy="52" rx="26" ry="8" fill="{WHITE}" opacity="0.6"/>'
              f'<circle cx="30" cy="34" r="18" fill="{WHITE}" {S}/><path d="M12 34 A18 18 0 0 1 48 34 Z" fill="{RED}" {S}/>'
              f'<path d="M30 16 V4" stroke="{INK}" stroke-width="4"/>')
    line = (f'<rect x="10" y="10" width="70" height="14" rx="4" fill="{WOOD}" {S}/><rect x="10" y="66" width="70" height="14" rx="4" fill="{WOOD}" {S}/>'
            f'<rect x="20" y="24" width="50" height="42" fill="{SKY}" {S}/><path d="M20 34 H70 M20 44 H70 M20 54 H70" stroke="{BLUE}" stroke-width="3"/>')
    return {
        "bg": [bg1, bg2],
        "layout": [(1, "l11_pond", 0, -1.8), (1, "l11_cat", -2.0, -0.2), (1, "l11_bush", 2.0, 0.4), (2, "l11_toolbox", -1.0, -1.8)],
        "sprites": {
            "l11_pond": (520, 220, pond()),
            "l11_cat": (240, 170, cat(False)),
            "l11_cat_happy": (240, 170, cat(False) + f'<g transform="translate(0 90) scale(0.6)">{fish()}</g>'),
            "l11_bush": (220, 170, bush_s),
            "l11_stick": (140, 40, stick),
            "l11_rod_cast": (410, 390, rod),
            "l11_bobber": (60, 64, bobber),
            "l11_fish": (120, 70, fish()),
            "l11_toolbox": (240, 146, toolbox(False)),
            "l11_toolbox_open": (240, 146, toolbox(True)),
            "l11_line": (90, 90, line),
        },
    }


# ---------------------------------------------------------------- L12

def l12():
    bg = (f'<rect width="{BG_W}" height="{BG_H}" fill="#4a3a36"/>'
          + f'<path d="M{BG_W / 2 - 360} {BG_H} Q{BG_W / 2} {px(0, 6.0)[1]} {BG_W / 2 + 360} {BG_H} Z" fill="#2e2422"/>'
          + f'<rect x="0" y="{px(0, -2.4)[1]}" width="{BG_W}" height="{BG_H}" fill="#5a4a40"/>'
          + "".join(f'<rect x="0" y="{px(0, -2.6 - i * 0.5)[1]}" width="{BG_W}" height="14" fill="#7a6a5a"/>' for i in range(2))
          + "".join(f'<rect x="{x}" y="{px(0, -2.3)[1]}" width="40" height="26" fill="#6a4a30"/>' for x in range(0, BG_W, 90)))
    wall = (f'<rect width="200" height="300" fill="#6a5446"/>'
            + "".join(f'<ellipse cx="{(i * 67) % 200}" cy="{(i * 97) % 300}" rx="{20 + (i * 13) % 20}" ry="{14 + (i * 7) % 12}" fill="#7d6452"/>' for i in range(12))
            + f'<rect x="0" y="0" width="24" height="300" fill="#8a6a44"/><rect x="0" y="40" width="200" height="20" fill="#8a6a44"/>'
            + f'<circle cx="150" cy="140" r="10" fill="{SUN}" opacity="0.6"/>')
    cart = (f'<path d="M10 30 H330 L300 170 H40 Z" fill="{STEEL}" {S}/>'
            f'<path d="M10 30 H330" stroke="{INK}" stroke-width="14" stroke-linecap="round"/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="5" fill="{INK}"/>' for x in (40, 300) for y in (60, 140))
            + f'<circle cx="90" cy="180" r="28" fill="{INK}"/><circle cx="90" cy="180" r="12" fill="{STONE}"/>'
            f'<circle cx="250" cy="180" r="28" fill="{INK}"/><circle cx="250" cy="180" r="12" fill="{STONE}"/>'
            f'<circle cx="280" cy="100" r="16" fill="{STONE}" {S}/><circle cx="280" cy="100" r="6" fill="{INK}"/>')
    seat = (f'<rect x="10" y="20" width="120" height="30" rx="10" fill="{RED}" {S}/><rect x="20" y="50" width="100" height="20" fill="{BROWN}" {S}/>')
    lever = lambda on: (f'<rect x="20" y="130" width="80" height="30" rx="6" fill="{STEEL}" {S}/>'
                        + (f'<path d="M60 140 L96 40" stroke="{INK}" stroke-width="16" stroke-linecap="round"/><path d="M60 140 L96 40" stroke="{STONE}" stroke-width="7" stroke-linecap="round"/><circle cx="96" cy="40" r="18" fill="{LEAF}" {S}/>'
                           if on else
                           f'<path d="M60 140 L24 40" stroke="{INK}" stroke-width="16" stroke-linecap="round"/><path d="M60 140 L24 40" stroke="{STONE}" stroke-width="7" stroke-linecap="round"/><circle cx="24" cy="40" r="18" fill="{RED}" {S}/>'))
    exit_door = (f'<path d="M10 330 V110 Q10 10 150 10 Q290 10 290 110 V330 Z" fill="{BROWN}" {S}/>'
                 f'<path d="M40 330 V120 Q40 40 150 40 Q260 40 260 120 V330 Z" fill="{WOOD}" {S}/>'
                 f'<path d="M150 40 V330 M40 180 H260" stroke="{shade(WOOD, 0.75)}" stroke-width="8"/>'
                 f'<circle cx="130" cy="200" r="10" fill="{SUN}" {THIN}/><circle cx="170" cy="200" r="10" fill="{SUN}" {THIN}/>')
    exit_open = (f'<path d="M10 330 V110 Q10 10 150 10 Q290 10 290 110 V330 Z" fill="{BROWN}" {S}/>'
                 f'<path d="M40 330 V120 Q40 40 150 40 Q260 40 260 120 V330 Z" fill="#fff2c0" {S}/>'
                 f'<circle cx="150" cy="140" r="50" fill="{SUN}"/><path d="M40 260 Q150 220 260 260 V330 H40 Z" fill="{LEAF}"/>')
    gear = ('<path d="' + "M" + " L".join(f"{40 + (28 if (k // 2) % 2 == 0 else 20) * math.cos(math.radians(k * 22.5)):.1f} "
                                          f"{40 + (28 if (k // 2) % 2 == 0 else 20) * math.sin(math.radians(k * 22.5)):.1f}" for k in range(16))
            + f' Z" fill="{STEEL}" {S}/><circle cx="40" cy="40" r="8" fill="{PAPER}" {THIN}/>')
    handle = (f'<rect x="30" y="6" width="30" height="60" rx="14" fill="{RED}" {S}/><rect x="38" y="64" width="14" height="26" fill="{STEEL}" {S}/>')
    return {
        "bg": [bg],
        "layout": [(1, "l12_cart", 0, -1.8), (1, "l12_seat", -0.5, -1.4), (1, "l12_handle", 1.4, -1.2), (1, "l12_lever", 1.9, -1.0),
                   (1, "l12_exit", 0, 0.51)],
        "sprites": {
            "l12_wall": (200, 300, wall),
            "l12_exit": (300, 340, exit_door),
            "l12_exit_open": (300, 340, exit_open),
            "l12_cart": (340, 210, cart),
            "l12_seat": (140, 80, seat),
            "l12_gear": (80, 80, gear),
            "l12_handle": (90, 96, handle),
            "l12_lever": (120, 170, lever(False)),
            "l12_lever_on": (120, 170, lever(True)),
        },
    }


# ---------------------------------------------------------------- L13

def teddy(s=1.0):
    return (f'<g transform="scale({s})"><circle cx="30" cy="26" r="16" fill="{WOOD}" {S}/><circle cx="110" cy="26" r="16" fill="{WOOD}" {S}/>'
            f'<ellipse cx="70" cy="120" rx="46" ry="40" fill="{WOOD}" {S}/>'
            f'<circle cx="70" cy="56" r="44" fill="{WOOD}" {S}/>'
            f'<ellipse cx="70" cy="70" rx="18" ry="13" fill="{CREAM}" {THIN}/><circle cx="70" cy="64" r="5" fill="{INK}"/>'
            f'<circle cx="54" cy="48" r="5" fill="{INK}"/><circle cx="86" cy="48" r="5" fill="{INK}"/>'
            f'<path d="M50 100 L70 110 L90 100 L70 92 Z" fill="{RED}" {THIN}/></g>')


def claw(closed):
    a = 10 if closed else 34
    return (f'<rect x="52" y="0" width="16" height="40" fill="{STEEL}" {S}/>'
            f'<rect x="30" y="36" width="60" height="24" rx="8" fill="{STONE}" {S}/>'
            f'<path d="M40 58 Q{40 - a} 90 {44 - a / 3} 120" fill="none" stroke="{INK}" stroke-width="14" stroke-linecap="round"/>'
            f'<path d="M40 58 Q{40 - a} 90 {44 - a / 3} 120" fill="none" stroke="{STEEL}" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="M80 58 Q{80 + a} 90 {76 + a / 3} 120" fill="none" stroke="{INK}" stroke-width="14" stroke-linecap="round"/>'
            f'<path d="M80 58 Q{80 + a} 90 {76 + a / 3} 120" fill="none" stroke="{STEEL}" stroke-width="6" stroke-linecap="round"/>')


def cabinet(lit):
    bulbs = "".join(f'<circle cx="{40 + i * 40}" cy="30" r="10" fill="{SUN if (lit or i % 2) else shade(SUN, 0.6)}" {THIN}/>' for i in range(13))
    return (f'<rect x="10" y="10" width="540" height="760" rx="30" fill="{VIOLET}" {S}/>' + bulbs
            + f'<rect x="40" y="60" width="480" height="470" rx="16" fill="#cfe9f4" {S}/>'
            f'<rect x="60" y="80" width="140" height="40" rx="10" fill="url(#shine)"/>'
            f'<path d="M40 100 H520" stroke="{STEEL}" stroke-width="10"/>'
            f'<path d="M60 520 Q150 470 260 500 Q360 470 500 520 V530 H60 Z" fill="{ROSE}" opacity="0.7"/>'
            f'<rect x="40" y="560" width="480" height="190" rx="16" fill="{shade(VIOLET, 0.8)}" {S}/>')


def round_btn(colour, glyph):
    return (f'<ellipse cx="50" cy="62" rx="42" ry="20" fill="{INK}"/><ellipse cx="50" cy="54" rx="42" ry="20" fill="{shade(colour, 0.7)}" {S}/>'
            f'<ellipse cx="50" cy="44" rx="36" ry="18" fill="{colour}" {S}/>'
            f'<path d="{glyph}" fill="{WHITE}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')


def l13():
    bg = (room("#3a3050", "#5a4a6a", -3.0)
          + "".join(star((i * 131) % BG_W, (i * 89) % int(px(0, -3.0)[1]), 5, SUN, 'opacity="0.35"') for i in range(24)))
    coinslot = (f'<rect x="10" y="10" width="80" height="100" rx="10" fill="{STEEL}" {S}/><rect x="44" y="26" width="12" height="40" rx="4" fill="{INK}"/>'
                f'<rect x="30" y="78" width="40" height="20" rx="4" fill="{SUN}" {THIN}/>')
    chute = (f'<rect x="10" y="10" width="130" height="120" rx="12" fill="{shade(VIOLET, 0.7)}" {S}/>'
             f'<rect x="26" y="40" width="98" height="74" rx="8" fill="{INK}"/><path d="M26 40 H124 L110 60 H40 Z" fill="{STEEL}"/>')
    grate_empty = (f'<rect x="10" y="10" width="160" height="60" rx="8" fill="{STEEL}" {S}/>'
                   + "".join(f'<rect x="{24 + i * 22}" y="20" width="10" height="40" rx="4" fill="{INK}"/>' for i in range(7)))
    grate = grate_empty + f'<circle cx="128" cy="46" r="10" fill="{SUN}" {THIN}/>'
    return {
        "bg": [bg],
        "layout": [(1, "l13_cabinet", 0, 0.4), (1, "l13_bear", 1.34, 0.5), (1, "l13_claw_open", -1.0, 2.2), (1, "l13_btn_left", -1.2, -2.4),
                   (1, "l13_btn_right", -0.4, -2.4), (1, "l13_coinslot", 1.0, -2.4), (1, "l13_chute", 2.4, -1.8), (1, "l13_grate", -2.2, -3.2)],
        "sprites": {
            "l13_cabinet": (560, 780, cabinet(False)),
            "l13_cabinet_lit": (560, 780, cabinet(True)),
            "l13_claw_open": (120, 130, claw(False)),
            "l13_claw_closed": (120, 130, claw(True)),
            "l13_bear": (140, 170, teddy()),
            "l13_btn_left": (100, 90, round_btn(RED, "M30 44 L56 30 V58 Z")),
            "l13_btn_right": (100, 90, round_btn(BLUE, "M70 44 L44 30 V58 Z")),
            "l13_coinslot": (100, 120, coinslot),
            "l13_chute": (150, 140, chute),
            "l13_grate": (180, 80, grate),
            "l13_grate_empty": (180, 80, grate_empty),
        },
    }


# ---------------------------------------------------------------- L14

def bottle():
    return (f'<g transform="translate(20 30) rotate(-60 80 50)"><rect x="60" y="0" width="30" height="30" rx="4" fill="{WOOD}" {S}/>'
            f'<path d="M56 26 H94 V50 Q120 60 120 90 V150 Q120 160 110 160 H40 Q30 160 30 150 V90 Q30 60 56 50 Z" fill="{FOREST}" opacity="0.85" {S}/>'
            f'<rect x="50" y="90" width="50" height="40" fill="{CREAM}" {THIN}/></g>')


def crate(open_):
    out = (f'<rect x="10" y="40" width="180" height="140" rx="6" fill="{WOOD}" {S}/>'
           f'<path d="M10 90 H190 M10 140 H190 M20 50 L180 170" stroke="{shade(WOOD, 0.75)}" stroke-width="8"/>')
    if open_:
        out += f'<path d="M10 40 L40 4 H220 L190 40 Z" fill="{shade(WOOD, 0.8)}" {S}/><rect x="20" y="40" width="160" height="14" fill="{INK}" opacity="0.6"/>'
    else:
        out += f'<rect x="4" y="30" width="192" height="22" rx="4" fill="{shade(WOOD, 0.9)}" {S}/>'
    return out


def crab():
    return (f'<path d="M30 60 L10 30 Q20 10 36 24 Z M150 60 L170 30 Q160 10 144 24 Z" fill="{RED}" {S}/>'
            + "".join(f'<path d="M{60 + i * 20} 96 L{50 + i * 24} 120" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>'
                      f'<path d="M{60 + i * 20} 96 L{50 + i * 24} 120" stroke="{RED}" stroke-width="4" stroke-linecap="round"/>' for i in range(4))
            + f'<ellipse cx="90" cy="80" rx="60" ry="32" fill="{RED}" {S}/>'
            f'<path d="M76 50 V34 M104 50 V34" stroke="{INK}" stroke-width="4"/><circle cx="76" cy="32" r="7" fill="{WHITE}" {THIN}/><circle cx="104" cy="32" r="7" fill="{WHITE}" {THIN}/>'
            f'<circle cx="77" cy="32" r="3" fill="{INK}"/><circle cx="105" cy="32" r="3" fill="{INK}"/>')


def sandcastle():
    return (f'<path d="M20 200 V110 H60 V90 H80 V110 H120 V90 H140 V110 H180 V200 Z" fill="{SUN}" {S}/>'
            f'<path d="M70 110 V50 H60 V30 H76 V44 H92 V30 H108 V44 H124 V30 H140 V50 H130 V110 Z" fill="{shade(SUN, 0.9)}" {S}/>'
            f'<path d="M84 200 V160 Q100 140 116 160 V200 Z" fill="{BROWN}" {S}/>'
            f'<path d="M100 30 V4 L124 12 L100 20" fill="{RED}" {THIN}/>')


def parrot():
    return (f'<path d="M50 40 Q30 110 70 170 L86 200 L100 170 Q120 110 100 40 Z" fill="{RED}" {S}/>'
            f'<path d="M60 100 Q40 130 56 170 L80 130 Z" fill="{BLUE}" {S}/>'
            f'<circle cx="76" cy="40" r="32" fill="{RED}" {S}/>'
            f'<path d="M100 34 Q124 40 108 64 Q100 50 96 46 Z" fill="{SUN}" {S}/>'
            f'<circle cx="84" cy="34" r="9" fill="{WHITE}" {THIN}/><circle cx="86" cy="34" r="4" fill="{INK}"/>')


def chest():
    return (f'<rect x="10" y="90" width="220" height="110" rx="8" fill="{BROWN}" {S}/>'
            f'<path d="M10 90 Q120 -10 230 90 Z" fill="{shade(BROWN, 0.85)}" {S}/>'
            f'<ellipse cx="120" cy="92" rx="100" ry="16" fill="{SUN}" {S}/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="12" fill="{SUN}" {THIN}/>' for x, y in ((70, 84), (110, 78), (150, 84), (90, 70), (135, 66)))
            + f'<rect x="100" y="110" width="40" height="40" rx="6" fill="{SUN}" {S}/><circle cx="120" cy="128" r="6" fill="{INK}"/>'
            + star(60, 40, 12, WHITE, THIN) + star(190, 30, 10, WHITE, THIN))


def l14():
    def beach(extra, water_y=1.0):
        return (sky_and_ground("#8fd0ee", "#f0f4e0", "#f0d9a0", water_y)
                + f'<rect x="0" y="{px(0, water_y + 0.6)[1]}" width="{BG_W}" height="60" fill="#6fb8dc"/>'
                + f'<path d="M0 {px(0, water_y)[1]} ' + " ".join(f"Q{x + 40} {px(0, water_y)[1] + 24} {x + 80} {px(0, water_y)[1]}" for x in range(0, BG_W, 80))
                + f' V{px(0, water_y + 0.6)[1]} H0 Z" fill="#7fc3e0"/>'
                + "".join(f'<ellipse cx="{(i * 113) % BG_W}" cy="{px(0, water_y - 0.5)[1] + (i * 59) % 500}" rx="12" ry="4" fill="#e0c47e"/>' for i in range(26))
                + extra)
    rocks = "".join(f'<ellipse cx="{px(x, y)[0]}" cy="{px(x, y)[1]}" rx="{r}" ry="{r * 0.7}" fill="#9a9aa8"/>' for x, y, r in ((-3.6, 0.9, 90), (3.4, 1.2, 110), (-2.8, 0.6, 60)))
    palms = "".join(f'<rect x="{px(x, 0)[0] - 14}" y="{px(0, 3.6)[1]}" width="28" height="{px(0, 0.4)[1] - px(0, 3.6)[1]:.0f}" fill="#b08a60"/>'
                    f'<circle cx="{px(x, 0)[0]}" cy="{px(0, 3.8)[1]}" r="80" fill="#7cb866"/>' for x in (-3.0, 3.2))
    sand_plain = (f'<ellipse cx="140" cy="60" rx="130" ry="50" fill="{shade(SUN, 1.3)}" stroke="{shade(SUN, 0.8)}" stroke-width="5" stroke-dasharray="12 10"/>')
    sand_x = (f'<path d="M100 30 L180 90 M180 30 L100 90" stroke="{RED}" stroke-width="14" stroke-linecap="round"/>'
              f'<ellipse cx="140" cy="60" rx="70" ry="30" fill="{BROWN}" opacity="0.35"/>')
    return {
        "bg": [beach(rocks), beach(""), beach(palms)],
        "layout": [(1, "l14_bottle", -1.8, -2.4), (1, "l14_crate", 1.6, -1.4), (2, "l14_crab", 0.8, -2.6), (2, "l14_castle", -1.4, -2.0),
                   (3, "l14_parrot", 1.6, 2.0), (3, "l14_sand", 0, -2.0)],
        "sprites": {
            "l14_bottle": (200, 170, bottle()),
            "l14_crate": (230, 190, crate(False)),
            "l14_crate_open": (230, 190, crate(True)),
            "l14_crab": (180, 130, crab()),
            "l14_castle": (200, 210, sandcastle()),
            "l14_parrot": (140, 210, parrot()),
            "l14_sand": (280, 120, sand_plain),
            "l14_x": (280, 120, sand_x),
            "l14_chest": (240, 210, chest()),
        },
    }


# ---------------------------------------------------------------- L15

def duck(w=200, h=140, colour=WHITE, small=False):
    s = 0.5 if small else 1.0
    return (f'<g transform="scale({s})"><path d="M20 96 Q20 62 70 66 Q70 30 104 30 Q134 30 134 58 L162 66 L134 76 Q150 124 90 126 Q30 130 20 96 Z" fill="{colour}" {S}/>'
            f'<circle cx="116" cy="50" r="6" fill="{INK}"/><path d="M50 90 Q80 80 100 96" fill="none" stroke="{shade(colour, 0.85)}" stroke-width="6" stroke-linecap="round"/></g>')


def l15():
    bg = (sky_and_ground("#9fd4ec", "#e0f0ea", "#a9cf8f", 2.2)
          + f'<rect x="0" y="{px(0, -1.7)[1]}" width="{BG_W}" height="{BG_H - px(0, -1.7)[1]}" fill="#6fb0d8"/>'
          + f'<rect x="0" y="{px(0, -1.7)[1]}" width="{BG_W}" height="14" fill="#9fd0e8"/>'
          + f'<rect x="0" y="{px(0, 2.2)[1]}" width="{BG_W}" height="{px(0, -1.7)[1] - px(0, 2.2)[1]}" fill="#a9cf8f"/>'
          # the bridge over the water, across the top of the view
          + f'<path d="M0 {px(0, 2.3)[1]} Q{BG_W / 2} {px(0, 3.0)[1]} {BG_W} {px(0, 2.3)[1]} V{px(0, 1.9)[1]} Q{BG_W / 2} {px(0, 2.6)[1]} 0 {px(0, 1.9)[1]} Z" fill="#b88e64"/>'
          + "".join(f'<rect x="{x}" y="{px(0, 3.0)[1] - 10}" width="10" height="70" fill="#9a7450"/>' for x in range(20, BG_W, 80)))
    reeds = "".join(f'<path d="M{20 + i * 16} 200 Q{16 + i * 16} 100 {24 + i * 18} {20 + (i % 3) * 14}" fill="none" stroke="{FOREST}" stroke-width="7" stroke-linecap="round"/>'
                    for i in range(9)) + "".join(f'<rect x="{22 + i * 36}" y="{30 + (i % 2) * 20}" width="12" height="36" rx="6" fill="{BROWN}" {THIN}/>' for i in range(4))
    bread = (f'<path d="M6 34 Q4 10 30 8 Q56 10 54 34 Q54 40 48 40 H12 Q6 40 6 34 Z" fill="{WOOD}" {S}/>'
             f'<path d="M20 18 L24 30 M34 16 L36 30" stroke="{BROWN}" stroke-width="4" stroke-linecap="round"/>')
    girl = person("#f3d2b3", "#8a4a2a", SUN, "neutral", w=200, h=260, hair_bun=True)
    return {
        "bg": [bg],
        "layout": [(1, "l15_girl", -0.6, 2.8), (1, "l15_basket", 2.2, 2.6), (1, "l15_duckling", -1.8, -2.0), (1, "l15_reeds", 2.6, -1.9)],
        "sprites": {
            "l15_girl": (200, 260, girl),
            "l15_hand": (50, 40, f'<ellipse cx="25" cy="20" rx="18" ry="14" fill="#f3d2b3" {S}/>'),
            "l15_bread": (60, 46, bread),
            "l15_basket": (140, 120, basket(True)),
            "l15_duckling": (100, 70, duck(colour=SUN, small=True)),
            "l15_duck": (200, 140, duck()),
            "l15_reeds": (180, 210, reeds),
        },
    }


# ---------------------------------------------------------------- L16

def guard(awake):
    face = person("#e8b48c", NAVY, NAVY, "neutral" if awake else "sleep", w=240, h=320)
    face += f'<rect x="70" y="16" width="100" height="30" rx="8" fill="{NAVY}" {S}/><rect x="60" y="40" width="120" height="14" rx="6" fill="{INK}"/>'
    face += f'<path d="M100 256 L120 236 L140 256 L120 276 Z" fill="{SUN}" {THIN}/>'
    if not awake:
        face += (f'<path d="M92 110 Q102 116 112 110 M128 110 Q138 116 148 110" fill="none" {THIN}/>'
                 f'<g font-family="{FONT}" font-weight="bold" fill="{WHITE}" stroke="{INK}" stroke-width="3"><text x="180" y="70" font-size="34">Z</text><text x="206" y="40" font-size="24">z</text></g>')
    return face


def cage(covered):
    if covered:
        return (f'<path d="M100 6 L10 70 V210 H190 V70 Z" fill="{VIOLET}" {S}/>'
                + "".join(f'<path d="M{30 + i * 36} 80 V206" stroke="{shade(VIOLET, 0.8)}" stroke-width="6"/>' for i in range(5)))
    bars = "".join(f'<path d="M{30 + i * 28} 60 V200" stroke="{SUN}" stroke-width="5"/>' for i in range(6))
    return (f'<path d="M100 10 V30" stroke="{INK}" stroke-width="5"/>'
            f'<path d="M20 200 V70 Q100 10 180 70 V200" fill="#fff6e0" opacity="0.5"/>'
            f'<g transform="translate(62 70) scale(0.5)">{parrot()}</g>' + bars
            + f'<path d="M20 200 V70 Q100 10 180 70 V200" fill="none" {S}/><rect x="10" y="196" width="180" height="16" rx="4" fill="{SUN}" {S}/>')


def cell_bars(open_):
    bars = "".join(f'<rect x="{20 + i * 44}" y="10" width="16" height="420" rx="6" fill="{STEEL}" {S}/>' for i in range(6))
    frame = f'<rect x="6" y="200" width="268" height="22" rx="4" fill="{STEEL}" {S}/>'
    if open_:
        return f'<g transform="translate(260 0) scale(0.18 1)">{bars}{frame}</g>'
    return bars + frame


def l16():
    bg = (room("#8a8a96", "#6a6a74", -2.0, skirting=False)
          + "".join(f'<rect x="{(i % 2) * 60 + j * 120 - 60}" y="{i * 60}" width="114" height="54" fill="#7e7e8a"/>' for i in range(17) for j in range(9))
          + window(0.4, 3.4, 120, 80, "#232a48", "#5a5a64")
          + "".join(f'<rect x="{px(0.4, 0)[0] - 50 + i * 30}" y="{px(0, 3.8)[1]}" width="8" height="80" fill="#4a4a52"/>' for i in range(4)))
    bunk = (f'<rect x="10" y="60" width="300" height="70" rx="10" fill="{BROWN}" {S}/><rect x="20" y="40" width="280" height="34" rx="12" fill="{PAPER}" {S}/>'
            f'<rect x="20" y="30" width="70" height="34" rx="12" fill="{WHITE}" {S}/><rect x="20" y="130" width="20" height="40" fill="{BROWN}" {S}/><rect x="280" y="130" width="20" height="40" fill="{BROWN}" {S}/>')
    keys = (f'<circle cx="40" cy="30" r="20" fill="none" stroke="{INK}" stroke-width="10"/><circle cx="40" cy="30" r="20" fill="none" stroke="{STEEL}" stroke-width="4"/>'
            f'<g transform="translate(36 44) rotate(70) scale(0.4)"><circle cx="30" cy="44" r="26" fill="{SUN}" {stroke(10)}/><path d="M54 36 H160 V52 H148 V70 H134 V52 H54 Z" fill="{SUN}" {stroke(10)}/></g>'
            f'<g transform="translate(50 40) rotate(20) scale(0.4)"><circle cx="30" cy="44" r="26" fill="{STONE}" {stroke(10)}/><path d="M54 36 H160 V52 H148 V70 H134 V52 H54 Z" fill="{STONE}" {stroke(10)}/></g>')
    lock = (f'<rect x="10" y="10" width="90" height="110" rx="10" fill="{STEEL}" {S}/><circle cx="55" cy="54" r="14" fill="{INK}"/><path d="M49 56 H61 L64 92 H46 Z" fill="{INK}"/>')
    return {
        "bg": [bg],
        "layout": [(1, "l16_bunk", -2.0, -2.2), (1, "l16_guard", 1.6, -1.4), (1, "l16_keys", 1.2, -1.9), (1, "l16_cage", 2.2, 2.4),
                   (1, "l16_bars", -0.6, 0.4), (1, "l16_lock", -0.6, -0.4)],
        "sprites": {
            "l16_bunk": (320, 180, bunk),
            "l16_guard": (240, 320, guard(False)),
            "l16_guard_awake": (240, 320, guard(True)),
            "l16_keys": (110, 100, keys),
            "l16_cage": (200, 220, cage(False)),
            "l16_cloth": (200, 220, cage(True)),
            "l16_lock": (110, 130, lock),
            "l16_bars": (280, 440, cell_bars(False)),
            "l16_bars_open": (280, 440, cell_bars(True)),
        },
    }


# ---------------------------------------------------------------- L17

def bed_boy(asleep):
    head = (f'<circle cx="110" cy="80" r="44" fill="#f3d2b3" {S}/><path d="M66 76 Q70 30 110 34 Q150 30 154 76 Q130 56 66 76 Z" fill="{BROWN}" {S}/>')
    eyes = (f'<path d="M92 84 Q98 90 104 84 M118 84 Q124 90 130 84" fill="none" {THIN}/>' if asleep else
            f'<circle cx="96" cy="84" r="5" fill="{INK}"/><circle cx="124" cy="84" r="5" fill="{INK}"/><path d="M100 104 H120" {THIN}/>')
    return (f'<rect x="10" y="40" width="30" height="200" rx="8" fill="{WOOD}" {S}/><rect x="340" y="100" width="30" height="140" rx="8" fill="{WOOD}" {S}/>'
            f'<rect x="20" y="150" width="340" height="60" rx="10" fill="{WOOD}" {S}/>'
            f'<rect x="50" y="80" width="120" height="70" rx="24" fill="{WHITE}" {S}/>' + head + eyes
            + f'<path d="M40 150 Q40 110 150 110 H350 V170 H40 Z" fill="{BLUE}" {S}/>'
            f'<path d="M150 120 V170 M250 112 V170" stroke="{SKY}" stroke-width="8"/>'
            + (f'<g font-family="{FONT}" font-weight="bold" fill="{WHITE}" stroke="{INK}" stroke-width="3"><text x="160" y="40" font-size="30">Z</text><text x="186" y="20" font-size="22">z</text></g>' if asleep else ""))


def curtain(closed):
    if closed:
        return (f'<rect x="0" y="0" width="260" height="24" rx="8" fill="{BROWN}" {S}/>'
                + "".join(f'<path d="M{10 + i * 48} 20 Q{20 + i * 48} 200 {10 + i * 48} 380 H{58 + i * 48} Q{48 + i * 48} 200 {58 + i * 48} 20 Z" fill="{RED}" {THIN}/>' for i in range(5)))
    return (f'<rect x="0" y="0" width="260" height="24" rx="8" fill="{BROWN}" {S}/>'
            f'<rect x="20" y="24" width="220" height="340" fill="#232a48"/><circle cx="180" cy="100" r="30" fill="{SUN}"/>'
            f'<circle cx="194" cy="92" r="26" fill="#232a48"/>' + star(80, 80, 8, WHITE, "") + star(120, 200, 6, WHITE, "")
            + f'<path d="M10 20 Q40 200 10 380 H60 Q50 200 60 20 Z" fill="{RED}" {THIN}/>'
              f'<path d="M200 20 Q210 200 200 380 H250 Q220 200 250 20 Z" fill="{RED}" {THIN}/>')


def l17():
    bg = (room("#46506e", "#5a4a60", -2.6, wallpaper="#525c7a")
          + f'<rect x="{px(-3.6, 0)[0]}" y="{px(0, 0.2)[1]}" width="200" height="14" fill="#6a5a70"/>'
          + "".join(star((i * 151) % BG_W, 40 + (i * 73) % 300, 4, WHITE, 'opacity="0.25"') for i in range(14)))
    cloud_ = (f'<g fill="{WHITE}" {S}><ellipse cx="150" cy="100" rx="130" ry="70"/><circle cx="80" cy="70" r="50"/><circle cx="220" cy="70" r="50"/></g>'
              f'<g fill="{WHITE}"><ellipse cx="150" cy="100" rx="124" ry="64"/><circle cx="80" cy="70" r="44"/><circle cx="220" cy="70" r="44"/></g>'
              f'<circle cx="60" cy="190" r="16" fill="{WHITE}" {S}/><circle cx="30" cy="220" r="9" fill="{WHITE}" {S}/>')
    sheep = (f'<path d="M30 70 V96 M80 70 V96" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'
             f'<path d="M20 60 Q6 46 20 32 Q22 12 44 16 Q56 2 74 12 Q96 8 96 30 Q110 44 96 60 Q90 76 70 72 Q56 82 42 72 Q22 76 20 60 Z" fill="{WHITE}" {S}/>'
             f'<ellipse cx="104" cy="30" rx="16" ry="20" fill="{INK}"/><circle cx="110" cy="26" r="4" fill="{WHITE}"/>')
    jump_fence = (f'<rect x="10" y="40" width="14" height="70" fill="{WOOD}" {S}/><rect x="96" y="40" width="14" height="70" fill="{WOOD}" {S}/>'
                  f'<rect x="4" y="50" width="112" height="14" rx="4" fill="{WOOD}" {S}/><rect x="4" y="80" width="112" height="14" rx="4" fill="{WOOD}" {S}/>')
    beam = (f'<path d="M160 0 L20 340 H300 Z" fill="{SUN}" opacity="0.3"/>')
    toybox = (f'<rect x="10" y="40" width="200" height="110" rx="10" fill="{SKY}" {S}/>'
              f'<rect x="10" y="30" width="200" height="30" rx="8" fill="{shade(SKY, 0.85)}" {S}/>'
              + star(60, 100, 16, SUN, THIN) + star(160, 100, 16, ROSE, THIN))
    toybox_open = (f'<rect x="10" y="40" width="200" height="110" rx="10" fill="{SKY}" {S}/>'
                   f'<path d="M10 40 L30 4 H230 L210 40 Z" fill="{shade(SKY, 0.85)}" {S}/><rect x="20" y="40" width="180" height="14" fill="{INK}" opacity="0.5"/>'
                   + star(60, 100, 16, SUN, THIN) + star(160, 100, 16, ROSE, THIN))
    return {
        "bg": [bg],
        "layout": [(1, "l17_curtain_open", 1.8, 1.2), (1, "l17_boy", -0.6, -1.4), (1, "l17_toybox", 2.0, -2.6)],
        "sprites": {
            "l17_boy": (380, 250, bed_boy(False)),
            "l17_boy_asleep": (380, 250, bed_boy(True)),
            "l17_toybox": (240, 160, toybox),
            "l17_toybox_open": (240, 160, toybox_open),
            "l17_sheep": (130, 100, sheep),
            "l17_fence": (120, 116, jump_fence),
            "l17_cloud": (300, 240, cloud_),
            "l17_curtain_open": (260, 390, curtain(False)),
            "l17_curtain_closed": (260, 390, curtain(True)),
            "l17_beam": (320, 340, beam),
        },
    }


LEVELS = {11: l11, 12: l12, 13: l13, 14: l14, 15: l15, 16: l16, 17: l17}

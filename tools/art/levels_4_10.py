"""Level art for L4 to L10 (see levels.py for the conventions)."""
import math

from levels import (BG_H, BG_W, S, THIN, blend, bush, door, flowers, frame_picture, px, room, sky_and_ground,  # noqa: F401
                    window)
from style import *  # noqa: F401,F403
from ui import shade, star  # noqa: F401


# ---------------------------------------------------------------- shared furniture

def drawers(w, h, colour, open_=False):
    """A chest of drawers; open_ pulls the top drawer out and shows it empty inside."""
    out = (f'<ellipse cx="{w / 2}" cy="{h - 8}" rx="{w / 2 - 4}" ry="8" fill="{SHADOW}" opacity="0.25"/>'
           f'<rect x="14" y="{h - 30}" width="20" height="24" fill="{shade(colour, 0.7)}" {S}/>'
           f'<rect x="{w - 34}" y="{h - 30}" width="20" height="24" fill="{shade(colour, 0.7)}" {S}/>'
           f'<rect x="6" y="20" width="{w - 12}" height="{h - 46}" rx="8" fill="{colour}" {S}/>')
    rows = 2
    dh = (h - 70) / rows
    for i in range(rows):
        y = 30 + i * (dh + 6)
        if i == 0 and open_:
            out += (f'<rect x="0" y="{y - 14}" width="{w}" height="{dh + 14}" rx="4" fill="{shade(colour, 0.6)}" {S}/>'
                    f'<rect x="0" y="{y + dh - 22}" width="{w}" height="22" rx="4" fill="{shade(colour, 1.15)}" {S}/>'
                    f'<rect x="{w / 2 - 18}" y="{y + dh - 16}" width="36" height="10" rx="5" fill="{SUN}" {THIN}/>')
        else:
            out += (f'<rect x="20" y="{y}" width="{w - 40}" height="{dh}" rx="6" fill="{shade(colour, 1.1)}" {S}/>'
                    f'<rect x="{w / 2 - 18}" y="{y + dh / 2 - 5}" width="36" height="10" rx="5" fill="{SUN}" {THIN}/>')
    return out


def person(skin, hair, shirt, mood="sad", grey=False, w=220, h=300, hair_bun=False, sitting=False):
    """A simple round-headed person from the waist up (sitting in a chair when asked)."""
    cx = w / 2
    out = ""
    if sitting:
        out += (f'<rect x="10" y="{h * 0.42}" width="{w - 20}" height="{h * 0.5}" rx="30" fill="{RED}" {S}/>'
                f'<rect x="0" y="{h * 0.6}" width="44" height="{h * 0.34}" rx="16" fill="{shade(RED, 0.85)}" {S}/>'
                f'<rect x="{w - 44}" y="{h * 0.6}" width="44" height="{h * 0.34}" rx="16" fill="{shade(RED, 0.85)}" {S}/>')
    out += f'<path d="M{cx - 62} {h - 10} Q{cx - 62} {h * 0.5} {cx} {h * 0.5} Q{cx + 62} {h * 0.5} {cx + 62} {h - 10} Z" fill="{shirt}" {S}/>'
    hy = h * 0.32
    if hair_bun:
        out += f'<circle cx="{cx}" cy="{hy - 54}" r="20" fill="{hair}" {S}/>'
    out += f'<circle cx="{cx}" cy="{hy}" r="50" fill="{skin}" {S}/>'
    out += f'<path d="M{cx - 50} {hy - 4} Q{cx - 50} {hy - 52} {cx} {hy - 52} Q{cx + 50} {hy - 52} {cx + 50} {hy - 4} Q{cx + 20} {hy - 30} {cx - 50} {hy - 4} Z" fill="{hair}" {S}/>'
    if grey:
        out += (f'<circle cx="{cx - 18}" cy="{hy + 4}" r="13" fill="none" {THIN}/><circle cx="{cx + 18}" cy="{hy + 4}" r="13" fill="none" {THIN}/>'
                f'<path d="M{cx - 5} {hy + 4} H{cx + 5}" {THIN}/>')
    if mood != "sleep":
        out += f'<circle cx="{cx - 18}" cy="{hy + 4}" r="4.5" fill="{INK}"/><circle cx="{cx + 18}" cy="{hy + 4}" r="4.5" fill="{INK}"/>'
    if mood == "sad":
        out += (f'<path d="M{cx - 14} {hy + 32} Q{cx} {hy + 22} {cx + 14} {hy + 32}" fill="none" {THIN}/>'
                f'<path d="M{cx - 30} {hy - 8} L{cx - 12} {hy - 16} M{cx + 30} {hy - 8} L{cx + 12} {hy - 16}" {THIN}/>'
                f'<path d="M{cx + 24} {hy + 14} Q{cx + 20} {hy + 26} {cx + 24} {hy + 28} Q{cx + 28} {hy + 26} {cx + 24} {hy + 14} Z" fill="{SKY}"/>')
    elif mood == "happy":
        out += (f'<path d="M{cx - 18} {hy + 22} Q{cx} {hy + 40} {cx + 18} {hy + 22}" fill="{RED}" {THIN}/>'
                f'<circle cx="{cx - 32}" cy="{hy + 20}" r="8" fill="{ROSE}" opacity="0.7"/><circle cx="{cx + 32}" cy="{hy + 20}" r="8" fill="{ROSE}" opacity="0.7"/>')
    elif mood == "thirsty":
        out += (f'<ellipse cx="{cx}" cy="{hy + 28}" rx="9" ry="7" fill="{INK}"/>'
                f'<path d="M{cx + 48} {hy - 30} Q{cx + 44} {hy - 16} {cx + 48} {hy - 14} Q{cx + 52} {hy - 16} {cx + 48} {hy - 30} Z" fill="{SKY}" {THIN}/>')
    else:
        out += f'<path d="M{cx - 12} {hy + 28} H{cx + 12}" {THIN}/>'
    return out


def small_photo(half):
    # a torn half of the family photo as it lies in the scene
    if half == "l":
        return (f'<path d="M6 6 H50 L42 20 L54 34 L44 48 L56 62 L46 76 H6 Z" fill="{WHITE}" {S}/>'
                f'<rect x="14" y="14" width="26" height="54" fill="{SKY}"/><circle cx="28" cy="40" r="8" fill="{CREAM}" {THIN}/>')
    return (f'<path d="M14 6 H64 V76 H24 L34 62 L22 48 L32 34 L20 20 Z" fill="{WHITE}" {S}/>'
            f'<rect x="32" y="14" width="24" height="54" fill="{SKY}"/><circle cx="44" cy="40" r="8" fill="{CREAM}" {THIN}/>')


def wall_frame(w, h, inner):
    return (f'<path d="M{w / 2} 4 L{w / 2 - 30} 30 M{w / 2} 4 L{w / 2 + 30} 30" stroke="{INK}" stroke-width="4"/>'
            f'<rect x="6" y="28" width="{w - 12}" height="{h - 34}" rx="6" fill="{SUN}" {S}/>'
            f'<rect x="22" y="44" width="{w - 44}" height="{h - 66}" fill="{inner}" {THIN}/>')


def framed_photo(w, h):
    iw, ih = w - 44, h - 66
    return (wall_frame(w, h, SKY)
            + f'<circle cx="{22 + iw * 0.8}" cy="{44 + ih * 0.25}" r="10" fill="{SUN}"/>'
            f'<path d="M22 {44 + ih * 0.8} Q{w / 2} {44 + ih * 0.6} {w - 22} {44 + ih * 0.75} V{h - 22} H22 Z" fill="{LEAF}"/>'
            f'<circle cx="{w / 2 - 20}" cy="{44 + ih * 0.45}" r="11" fill="{CREAM}" {THIN}/><circle cx="{w / 2 + 20}" cy="{44 + ih * 0.47}" r="10" fill="{CREAM}" {THIN}/>'
            f'<path d="M{w / 2 - 34} {h - 22} Q{w / 2 - 20} {44 + ih * 0.55} {w / 2 - 6} {h - 22}" fill="{RED}" {THIN}/>'
            f'<path d="M{w / 2 + 6} {h - 22} Q{w / 2 + 20} {44 + ih * 0.57} {w / 2 + 34} {h - 22}" fill="{BLUE}" {THIN}/>'
            f'<rect x="22" y="44" width="{iw}" height="{ih}" fill="none" {THIN}/>')


def cushion(w=170, h=100):
    return (f'<ellipse cx="{w / 2}" cy="{h - 8}" rx="{w / 2 - 6}" ry="8" fill="{SHADOW}" opacity="0.25"/>'
            f'<path d="M12 20 Q{w / 2} 4 {w - 12} 20 Q{w} {h / 2} {w - 12} {h - 16} Q{w / 2} {h} 12 {h - 16} Q0 {h / 2} 12 20 Z" fill="{VIOLET}" {S}/>'
            f'<circle cx="{w / 2}" cy="{h / 2}" r="7" fill="{shade(VIOLET, 0.7)}"/>'
            f'<path d="M30 26 Q{w / 2} 16 {w - 40} 26" fill="none" stroke="{WHITE}" stroke-width="5" stroke-linecap="round" opacity="0.4"/>')


def l4():
    bg = (room("#e8d6b0", "#b98a5c", -1.6, wallpaper="#d9c090")
          + window(-1.4, 2.2, 160, 200)
          + frame_picture(-2.8, 1.0, 90, 110, "#a7c4a0")
          + f'<ellipse cx="{px(-0.4, -2.6)[0]}" cy="{px(0, -2.6)[1]}" rx="300" ry="70" fill="#c96f5a" opacity="0.6"/>'
          + f'<rect x="{px(2.6, 0)[0]}" y="{px(0, 0.4)[1]}" width="70" height="{px(0, -1.6)[1] - px(0, 0.4)[1]}" fill="#cdb68e"/>')
    return {
        "bg": [bg],
        "layout": [(1, "l4_frame_empty", 1.2, 2.4), (1, "l4_grandma", -1.6, -1.0), (1, "l4_drawer", 1.6, -1.8),
                   (1, "l4_cushion", -0.6, -2.6)],
        "sprites": {
            "l4_grandma": (240, 320, person("#f3d2b3", "#e6e6ee", ROSE, "sad", True, 240, 320, True, True)),
            "l4_grandma_smile": (240, 320, person("#f3d2b3", "#e6e6ee", ROSE, "happy", True, 240, 320, True, True)),
            "l4_frame_empty": (180, 170, wall_frame(180, 170, shade(BG_WALL, 0.9))),
            "vdm_go4_sb1": (180, 170, framed_photo(180, 170)),
            "l4_frame_photo": (180, 170, framed_photo(180, 170)),
            "l4_drawer": (220, 210, drawers(220, 210, WOOD)),
            "l4_drawer_open": (220, 210, drawers(220, 210, WOOD, True)),
            "l4_photo_l": (64, 84, small_photo("l")),
            "l4_photo_r": (70, 84, small_photo("r")),
            "l4_cushion": (170, 100, cushion()),
        },
    }


# ---------------------------------------------------------------- L5

def torch(w=150, h=80):
    return (f'<g transform="rotate(-8 {w / 2} {h / 2})"><rect x="14" y="22" width="96" height="40" rx="10" fill="{STEEL}" {S}/>'
            f'<path d="M110 14 H140 V70 H110 Z" fill="{STONE}" {S}/><rect x="118" y="24" width="14" height="36" rx="4" fill="{INK}"/>'
            f'<rect x="50" y="32" width="20" height="10" rx="4" fill="{RED}" {THIN}/>'
            f'<rect x="20" y="26" width="84" height="10" rx="5" fill="url(#shine)"/></g>')


def remote(open_):
    out = (f'<rect x="20" y="10" width="70" height="150" rx="18" fill="{INK}" stroke="#1e1622" stroke-width="5"/>'
           f'<circle cx="55" cy="36" r="10" fill="{RED}"/>'
           + "".join(f'<circle cx="{38 + (i % 3) * 17}" cy="{64 + (i // 3) * 20}" r="6" fill="{STONE}"/>' for i in range(9)))
    if open_:
        out += (f'<rect x="30" y="116" width="50" height="40" rx="6" fill="{shade(INK, 1.3)}"/>'
                f'<rect x="96" y="110" width="60" height="46" rx="8" fill="{INK}" stroke="#1e1622" stroke-width="5" transform="rotate(20 96 110)"/>')
    return out


def smoke_alarm(state):
    led = RED if state == "blink" else shade(RED, 0.6)
    out = (f'<ellipse cx="80" cy="40" rx="74" ry="30" fill="{PAPER}" {S}/>'
           f'<ellipse cx="80" cy="34" rx="50" ry="16" fill="{CREAM}" {THIN}/>'
           + "".join(f'<path d="M{50 + i * 12} 30 V40" stroke="{STONE}" stroke-width="4" stroke-linecap="round"/>' for i in range(6))
           + f'<circle cx="130" cy="46" r="7" fill="{led}" {THIN}/>')
    if state == "blink":
        out += f'<circle cx="130" cy="46" r="16" fill="{RED}" opacity="0.3"/>'
    if state == "open":
        out += f'<path d="M30 66 L130 66 L120 90 H40 Z" fill="{PAPER}" {S}/><rect x="60" y="70" width="40" height="14" rx="4" fill="{LEAF}" {THIN}/>'
    return out


def fusebox(lever_up):
    lever = ('M80 110 L80 60' if lever_up else 'M80 110 L80 160')
    return (f'<rect x="10" y="10" width="140" height="200" rx="10" fill="{STEEL}" {S}/>'
            f'<rect x="26" y="26" width="108" height="168" rx="6" fill="{STONE}" {THIN}/>'
            f'<path d="M120 30 L134 44 L124 44 L136 60 L116 46 L126 46 Z" fill="{SUN}" {THIN}/>'
            f'<rect x="64" y="96" width="32" height="28" rx="6" fill="{INK}"/>'
            f'<path d="{lever}" stroke="{INK}" stroke-width="18" stroke-linecap="round"/>'
            f'<path d="{lever}" stroke="{RED}" stroke-width="9" stroke-linecap="round"/>'
            + (f'<circle cx="44" cy="46" r="8" fill="{LEAF}" {THIN}/>' if lever_up else f'<circle cx="44" cy="46" r="8" fill="{shade(LEAF, 0.5)}" {THIN}/>'))


def l5():
    bg = (room("#8a8598", "#6e6878", -1.0)
          + "".join(f'<rect x="{(i % 2) * 45 + j * 90 - 45}" y="{40 + i * 46}" width="84" height="40" fill="#7f7a8e"/>'
                    for i in range(12) for j in range(11))
          + f'<rect x="{px(-2.9, 0)[0]}" y="{px(0, 0.9)[1]}" width="220" height="20" fill="#a07850"/>'  # the shelf under the torch
          + f'<rect x="{px(1.0, 0)[0]}" y="{px(0, -1.6)[1]}" width="200" height="20" fill="#8a6a4a"/>'  # the low table under the remote
          + f'<rect x="{px(-0.9, 0)[0]}" y="{px(0, 0.9)[1]}" width="180" height="220" fill="#5f5a6c"/>')  # the dark corner's recess
    holes = [(-1.8, 1.2, 110), (1.6, -2.0, 110), (1.8, 3.4, 100)]
    defs = "".join(f'<radialGradient id="h{i}" gradientUnits="userSpaceOnUse" cx="{px(x, y)[0]}" cy="{px(x, y)[1]}" r="{r}">'
                   f'<stop offset="0" stop-color="#000" stop-opacity="0.8"/><stop offset="1" stop-color="#000" stop-opacity="0"/></radialGradient>'
                   for i, (x, y, r) in enumerate(holes))
    darkness = (f'<defs>{defs}<mask id="m"><rect width="{BG_W}" height="{BG_H}" fill="#fff"/>'
                + "".join(f'<circle cx="{px(x, y)[0]}" cy="{px(x, y)[1]}" r="{r}" fill="url(#h{i})"/>'
                          for i, (x, y, r) in enumerate(holes))
                + f'</mask></defs><rect width="{BG_W}" height="{BG_H}" fill="#0b0d1c" opacity="0.85" mask="url(#m)"/>')
    beam = (f'<path d="M150 0 L20 300 H280 Z" fill="{SUN}" opacity="0.35"/>'
            f'<ellipse cx="150" cy="290" rx="130" ry="18" fill="{SUN}" opacity="0.4"/>')
    corner = (f'<rect x="10" y="10" width="200" height="200" rx="20" fill="#1d1a28" opacity="0.55"/>'
              f'<path d="M10 10 L70 70 M10 50 L50 10 M30 30 m-10 0 a20 20 0 1 0 40 0" fill="none" stroke="{STONE}" stroke-width="2" opacity="0.7"/>')
    return {
        "bg": [bg],
        "pictures": {"darkness": (BG_W, BG_H, darkness)},
        "layout": [(1, "l5_fusebox", 0, -0.2), (1, "l5_beam", 0, 0.6), (1, "l5_torch", -1.8, 1.2), (1, "l5_remote", 1.6, -2.0),
                   (1, "l5_alarm", 1.8, 3.4), (1, "@darkness", 0, 0)],
        "sprites": {
            "l5_torch": (150, 80, torch()),
            "l5_remote": (110, 170, remote(False)),
            "l5_remote_open": (170, 180, remote(True)),
            "l5_alarm": (160, 100, smoke_alarm("idle")),
            "l5_alarm_blink": (160, 100, smoke_alarm("blink")),
            "l5_alarm_open": (160, 100, smoke_alarm("open")),
            "l5_corner": (220, 220, corner),
            "l5_beam": (300, 320, beam),
            "l5_fusebox": (160, 220, fusebox(False)),
            "l5_fusebox_up": (160, 220, fusebox(True)),
        },
    }


# ---------------------------------------------------------------- L6

def pig(w=160, h=120, happy=False):
    return (f'<ellipse cx="{w / 2}" cy="{h - 8}" rx="{w / 2 - 10}" ry="8" fill="{SHADOW}" opacity="0.25"/>'
            f'<path d="M{w - 22} 54 q18 -10 12 -24 q-8 -6 -10 6" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
            f'<rect x="36" y="{h - 36}" width="16" height="26" rx="6" fill="{ROSE}" {S}/><rect x="{w - 60}" y="{h - 36}" width="16" height="26" rx="6" fill="{ROSE}" {S}/>'
            f'<ellipse cx="{w / 2 + 10}" cy="{h / 2 + 6}" rx="{w / 2 - 26}" ry="{h / 2 - 22}" fill="{ROSE}" {S}/>'
            f'<circle cx="44" cy="{h / 2}" r="34" fill="{ROSE}" {S}/>'
            f'<path d="M24 30 L30 8 L46 26 Z M54 24 L70 10 L68 34 Z" fill="{ROSE}" {S}/>'
            f'<ellipse cx="24" cy="{h / 2 + 10}" rx="16" ry="12" fill="{shade(ROSE, 0.85)}" {THIN}/>'
            f'<circle cx="19" cy="{h / 2 + 10}" r="3" fill="{INK}"/><circle cx="29" cy="{h / 2 + 10}" r="3" fill="{INK}"/>'
            f'<circle cx="38" cy="{h / 2 - 10}" r="4.5" fill="{INK}"/><circle cx="58" cy="{h / 2 - 10}" r="4.5" fill="{INK}"/>'
            + (f'<path d="M36 {h / 2 + 26} Q46 {h / 2 + 32} 56 {h / 2 + 24}" fill="none" {THIN}/>' if happy else ""))


def fence(w, h, colour=WOOD, posts=5):
    out = (f'<rect x="0" y="{h * 0.35}" width="{w}" height="16" fill="{shade(colour, 0.85)}" {S}/>'
           f'<rect x="0" y="{h * 0.7}" width="{w}" height="16" fill="{shade(colour, 0.85)}" {S}/>')
    for i in range(posts):
        x = 8 + i * (w - 40) / (posts - 1)
        out += f'<path d="M{x} 20 L{x + 12} 6 L{x + 24} 20 V{h - 6} H{x} Z" fill="{colour}" {S}/>'
    return out


def pen_gate(open_):
    if open_:
        return (f'<rect x="6" y="10" width="20" height="150" rx="4" fill="{shade(WOOD, 0.8)}" {S}/>'
                f'<path d="M26 30 L70 46 V150 L26 156 Z" fill="{WOOD}" {S}/>'
                f'<path d="M30 60 L66 70 M30 120 L66 124" stroke="{shade(WOOD, 0.75)}" stroke-width="6"/>')
    return (f'<rect x="6" y="10" width="20" height="150" rx="4" fill="{shade(WOOD, 0.8)}" {S}/>'
            f'<rect x="26" y="30" width="100" height="120" rx="6" fill="{WOOD}" {S}/>'
            f'<path d="M26 60 H126 M26 120 H126 M30 146 L122 34" stroke="{shade(WOOD, 0.75)}" stroke-width="8"/>'
            f'<circle cx="116" cy="90" r="8" fill="{STEEL}" {THIN}/>')


def apple_tree():
    return (f'<rect x="160" y="300" width="60" height="230" rx="10" fill="{BROWN}" {S}/>'
            f'<path d="M190 360 L130 300 M190 330 L250 290" stroke="{INK}" stroke-width="22" stroke-linecap="round"/>'
            f'<path d="M190 360 L130 300 M190 330 L250 290" stroke="{BROWN}" stroke-width="12" stroke-linecap="round"/>'
            f'<g fill="{LEAF}" {S}><circle cx="110" cy="200" r="90"/><circle cx="270" cy="200" r="90"/><circle cx="190" cy="120" r="100"/>'
            f'<circle cx="190" cy="250" r="80"/></g>'
            f'<g fill="{LEAF}"><circle cx="110" cy="200" r="84"/><circle cx="270" cy="200" r="84"/><circle cx="190" cy="120" r="94"/><circle cx="190" cy="250" r="74"/></g>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="16" fill="{RED}" {THIN}/>' for x, y in ((110, 170), (230, 100), (290, 230), (170, 240), (150, 90))))


def ground_apple():
    return (f'<ellipse cx="40" cy="72" rx="32" ry="6" fill="{SHADOW}" opacity="0.25"/>'
            f'<path d="M40 22 C28 12 6 18 8 42 C10 64 26 74 40 68 C54 74 70 64 72 42 C74 18 52 12 40 22 Z" fill="{RED}" {S}/>'
            f'<path d="M40 22 Q42 12 48 6" stroke="{BROWN}" stroke-width="5" stroke-linecap="round"/>'
            f'<path d="M18 36 Q20 28 28 26" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round" opacity="0.6"/>')


def cabbage(cx, cy, r):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#8fcf6f" {THIN}/>'
            f'<path d="M{cx - r * 0.6} {cy} Q{cx} {cy - r * 0.8} {cx + r * 0.6} {cy}" fill="none" stroke="{FOREST}" stroke-width="3"/>')


def l6():
    bg1 = (sky_and_ground("#9fd4ec", "#e0f0ea", "#b4d68f", 0.8)
           + f'<path d="M0 {px(0, 0.8)[1]} Q{BG_W / 2} {px(0, 1.6)[1]} {BG_W} {px(0, 0.8)[1]} Z" fill="#a2cc86"/>'
           + f'<rect x="{px(-3.8, 0)[0]}" y="{px(0, 3.0)[1]}" width="200" height="200" fill="#d98f6a"/>'
           + f'<path d="M{px(-4.0, 0)[0]} {px(0, 3.0)[1]} L{px(-2.8, 0)[0]} {px(0, 4.0)[1]} L{px(-1.6, 0)[0]} {px(0, 3.0)[1]} Z" fill="#b86a50"/>'
           + f'<ellipse cx="{px(0, -1.2)[0]}" cy="{px(0, -1.2)[1]}" rx="200" ry="60" fill="#a08060" opacity="0.6"/>')
    bg2 = (sky_and_ground("#9fd4ec", "#e0f0ea", "#a6c98a", 0.8)
           + "".join(f'<rect x="0" y="{px(0, -0.6 - i * 0.9)[1]}" width="{BG_W}" height="34" fill="#9a7a5a" opacity="0.55"/>' for i in range(4))
           + "".join(cabbage(px(x, y)[0], px(x, y)[1], 26) for x, y in ((0.2, -1.2), (1.4, -1.4), (2.4, -1.2), (0.6, -2.2), (1.8, -2.3),
                                                                          (-2.6, -2.1), (3.2, -2.2), (-2.0, -3.0), (1.2, -3.1))))
    pen = fence(460, 200) + f'<rect x="360" y="60" width="100" height="140" fill="#c8e0b0" opacity="0.0"/>'
    pig_garden = (cabbage(40, 100, 30) + cabbage(170, 96, 28) + pig(160, 120, True).replace("<ellipse", '<ellipse', 1)
                  + cabbage(110, 118, 24))
    return {
        "bg": [bg1, bg2],
        "layout": [(1, "l6_pen", 0, -1.0), (1, "l6_pengate_open", 1.4, -1.2), (1, "l6_pig", -0.3, -1.2), (2, "l6_tree", -1.2, 1.2),
                   (2, "l6_apple", -0.8, -0.6), (2, "l6_pig_garden", 0.8, -1.8)],
        "sprites": {
            "l6_pen": (460, 200, pen),
            "l6_pengate": (140, 170, pen_gate(False)),
            "l6_pengate_open": (140, 170, pen_gate(True)),
            "l6_pig": (160, 120, pig()),
            "l6_pig_happy": (160, 120, pig(happy=True)),
            "l6_pig_garden": (210, 150, pig_garden),
            "l6_tree": (380, 540, apple_tree()),
            "l6_apple": (80, 80, ground_apple()),
        },
    }


# ---------------------------------------------------------------- L7

def stove():
    return (f'<rect x="10" y="60" width="360" height="230" rx="12" fill="{PAPER}" {S}/>'
            f'<rect x="10" y="40" width="360" height="40" rx="8" fill="{STONE}" {S}/>'
            f'<rect x="60" y="130" width="260" height="130" rx="10" fill="{INK}" opacity="0.85"/>'
            f'<rect x="80" y="146" width="220" height="20" rx="6" fill="url(#shine)"/>'
            f'<circle cx="60" cy="100" r="12" fill="{INK}"/><circle cx="310" cy="100" r="12" fill="{INK}"/>')


def flame(size=1.0):
    return (f'<g transform="scale({size})">'
            + "".join(f'<path d="M{x} 60 Q{x - 14} 34 {x} 6 Q{x + 14} 34 {x} 60 Z" fill="{BLUE}" {THIN}/>'
                      f'<path d="M{x} 58 Q{x - 6} 42 {x} 26 Q{x + 6} 42 {x} 58 Z" fill="{SKY}"/>' for x in (20, 50, 80, 110))
            + '</g>')


def pot(spill):
    out = (f'<rect x="10" y="60" width="20" height="14" rx="6" fill="{INK}"/><rect x="190" y="60" width="20" height="14" rx="6" fill="{INK}"/>'
           f'<path d="M24 44 H196 L186 150 Q110 166 34 150 Z" fill="{RED}" {S}/>'
           f'<ellipse cx="110" cy="44" rx="90" ry="18" fill="{PAPER}" {S}/>'
           f'<path d="M40 70 L44 140" stroke="#fff" stroke-width="7" stroke-linecap="round" opacity="0.4"/>')
    if spill:
        out += (f'<path d="M20 44 Q0 90 10 150 Q20 160 30 150 Q26 100 40 60 Z" fill="{WHITE}" {THIN}/>'
                f'<path d="M200 44 Q220 90 210 150 Q200 160 190 150 Q194 100 180 60 Z" fill="{WHITE}" {THIN}/>'
                f'<path d="M40 44 Q60 10 90 30 Q110 0 140 28 Q170 10 184 44 Z" fill="{WHITE}" {THIN}/>')
    else:
        out += f'<path d="M60 40 Q70 30 80 40 M120 38 Q130 28 140 38" fill="none" stroke="{CREAM}" stroke-width="4"/>'
    return out


def knob(fitted):
    return (f'<circle cx="35" cy="35" r="28" fill="{STEEL}" {S}/><circle cx="35" cy="35" r="18" fill="{INK}"/>'
            f'<rect x="30" y="8" width="10" height="30" rx="5" fill="{PAPER}" {THIN}/>') if fitted else \
           (f'<rect x="24" y="24" width="22" height="22" rx="4" fill="{STONE}" {S}/><rect x="31" y="16" width="8" height="14" fill="{STEEL}" {THIN}/>')


def l7():
    bg = (room("#f3e3c4", "#c9a27a", -2.0)
          + "".join(f'<rect x="{x}" y="{y}" width="56" height="56" fill="#e9d3ac" opacity="0.8"/>'
                    for x in range(0, BG_W, 64) for y in range(int(px(0, 1.6)[1]), int(px(0, -0.6)[1]), 64))
          + window(2.6, 2.6, 150, 170)
          + f'<rect x="{px(-3.6, 0)[0]}" y="{px(0, 3.8)[1]}" width="260" height="130" fill="#c79a6e"/>'
          + f'<rect x="{px(-3.6, 0)[0]}" y="{px(0, -1.2)[1]}" width="220" height="{px(0, -2.0)[1] - px(0, -1.2)[1]}" fill="#b88e64"/>')
    return {
        "bg": [bg],
        "layout": [(1, "l7_stove", 0, -0.8), (1, "l7_flame", 0, -0.45), (1, "l7_pot", 0, 0.2), (1, "l7_stem", 0.9, -1.5),
                   (1, "l7_drawer", -1.8, -2.2)],
        "sprites": {
            "l7_stove": (380, 300, stove()),
            "l7_flame": (130, 66, flame()),
            "l7_pot": (220, 170, pot(False)),
            "l7_pot_spill": (220, 170, pot(True)),
            "l7_stem": (70, 70, knob(False)),
            "l7_knob": (70, 70, knob(True)),
            "l7_drawer": (220, 200, drawers(220, 200, WOOD)),
            "l7_drawer_open": (220, 200, drawers(220, 200, WOOD, True)),
        },
    }


# ---------------------------------------------------------------- L8

def mouse(eating=False, ring=True):
    out = (f'<ellipse cx="70" cy="76" rx="56" ry="6" fill="{SHADOW}" opacity="0.25"/>'
           f'<path d="M110 60 Q140 60 136 40 Q132 26 120 32" fill="none" stroke="{ROSE}" stroke-width="5" stroke-linecap="round"/>'
           f'<ellipse cx="76" cy="52" rx="40" ry="24" fill="{STONE}" {S}/>'
           f'<circle cx="40" cy="24" r="14" fill="{STONE}" {S}/><circle cx="40" cy="24" r="7" fill="{ROSE}"/>'
           f'<path d="M50 42 Q26 40 14 56 Q34 66 54 58 Z" fill="{STONE}" {S}/>'
           f'<circle cx="14" cy="56" r="5" fill="{ROSE}" {THIN}/><circle cx="34" cy="48" r="4" fill="{INK}"/>')
    if ring:
        out += f'<circle cx="20" cy="66" r="9" fill="none" stroke="{INK}" stroke-width="7"/><circle cx="20" cy="66" r="9" fill="none" stroke="{SUN}" stroke-width="3"/><circle cx="20" cy="57" r="4" fill="{SKY}" {THIN}/>'
    if eating:
        out += f'<path d="M0 70 L22 56 L28 76 Z" fill="{SUN}" {THIN}/>'
    return out


def fridge(open_):
    out = (f'<rect x="10" y="10" width="220" height="420" rx="20" fill="{PAPER}" {S}/>'
           f'<path d="M10 150 H230" {S}/>')
    if open_:
        out += (f'<rect x="24" y="24" width="192" height="392" rx="12" fill="#dff1f7" {S}/>'
                f'<path d="M24 150 H216 M24 260 H216 M24 340 H216" stroke="{STONE}" stroke-width="5"/>'
                f'<rect x="40" y="200" width="40" height="60" rx="6" fill="{LEAF}" {THIN}/>'
                f'<rect x="150" y="290" width="50" height="50" rx="8" fill="{RED}" {THIN}/>'
                f'<path d="M230 10 L290 40 V400 L230 430 Z" fill="{PAPER}" {S}/>')
    else:
        out += (f'<rect x="190" y="60" width="14" height="60" rx="7" fill="{STONE}" {THIN}/>'
                f'<rect x="190" y="180" width="14" height="80" rx="7" fill="{STONE}" {THIN}/>'
                f'<rect x="30" y="30" width="20" height="100" rx="10" fill="url(#shine)"/>'
                f'<circle cx="90" cy="220" r="12" fill="{RED}" {THIN}/><rect x="120" y="300" width="30" height="24" fill="{SUN}" {THIN}/>')
    return out


def cardboard_box(upside_down=False, tail=False):
    out = f'<ellipse cx="70" cy="112" rx="62" ry="7" fill="{SHADOW}" opacity="0.25"/>'
    if tail:
        out += f'<path d="M120 106 Q146 104 144 84" fill="none" stroke="{ROSE}" stroke-width="5" stroke-linecap="round"/>'
    if upside_down:
        out += (f'<path d="M10 40 L70 24 L130 40 V106 L70 118 L10 106 Z" fill="{WOOD}" {S}/>'
                f'<path d="M10 40 L70 56 L130 40 M70 56 V118" fill="none" {S}/>')
    else:
        out += (f'<path d="M12 44 L70 28 L128 44 V104 L70 118 L12 104 Z" fill="{WOOD}" {S}/>'
                f'<path d="M12 44 L70 60 L128 44 M70 60 V118" fill="none" {S}/>'
                f'<path d="M12 44 L0 24 L56 10 L70 28 M128 44 L140 24 L84 10 L70 28" fill="{CREAM}" {S}/>')
    return out


def cheese_wedge():
    return (f'<path d="M6 60 L76 14 L92 36 V68 H6 Z" fill="{SUN}" {S}/><path d="M6 60 H92" fill="none" {S}/>'
            f'<circle cx="40" cy="54" r="6" fill="{ORANGE}"/><circle cx="70" cy="44" r="7" fill="{ORANGE}"/>')


def l8():
    bg = (room("#e3efe6", "#d7c7a7", -0.8)
          + "".join(f'<rect x="{x}" y="{y}" width="104" height="104" fill="#cbb993" opacity="{0.5 if (x // 110 + y // 110) % 2 else 0.0}"/>'
                    for x in range(0, BG_W, 110) for y in range(int(px(0, -0.8)[1]), BG_H, 110))
          + f'<rect x="{px(-2.6, 0)[0]}" y="{px(0, 2.1)[1]}" width="220" height="18" fill="#a07850"/>'
          + f'<rect x="{px(-3.6, 0)[0]}" y="{px(0, -0.3)[1]}" width="50" height="40" rx="20" fill="#6a5a50"/>')  # a mouse hole
    spot = (f'<ellipse cx="70" cy="32" rx="62" ry="24" fill="{SUN}" opacity="0.35" {THIN}/>'
            f'<path d="M46 20 L94 44 M94 20 L46 44" stroke="{RED}" stroke-width="7" stroke-linecap="round"/>')
    return {
        "bg": [bg],
        "layout": [(1, "l8_fridge", 1.8, 1.4), (1, "l8_box", -1.6, 2.7), (1, "l8_spot", 0.6, -2.0), (1, "l8_mouse", -2.5, -2.4)],
        "sprites": {
            "l8_mouse": (150, 90, mouse()),
            "l8_mouse_eating": (150, 90, mouse(True)),
            "l8_fridge": (240, 440, fridge(False)),
            "l8_fridge_open": (300, 440, fridge(True)),
            "l8_cheese": (100, 74, cheese_wedge()),
            "l8_box": (150, 124, cardboard_box()),
            "l8_boxtrap": (150, 124, cardboard_box(True, True)),
            "l8_spot": (140, 64, spot),
        },
    }


# ---------------------------------------------------------------- L9

def cupboard(open_, hen=False):
    out = f'<rect x="10" y="10" width="220" height="200" rx="10" fill="{WOOD}" {S}/>'
    if open_:
        out += (f'<rect x="24" y="24" width="192" height="172" rx="6" fill="{shade(WOOD, 0.55)}" {S}/>'
                f'<path d="M24 110 H216" stroke="{shade(WOOD, 0.8)}" stroke-width="8"/>'
                f'<path d="M10 10 L-0 24 V200 L10 210 Z" fill="{WOOD}" {S}/>')
        if hen:
            out += hen_drawing(70, 40, 0.8)
    else:
        out += (f'<rect x="24" y="24" width="90" height="172" rx="6" fill="{shade(WOOD, 1.1)}" {S}/>'
                f'<rect x="126" y="24" width="90" height="172" rx="6" fill="{shade(WOOD, 1.1)}" {S}/>'
                f'<circle cx="104" cy="110" r="7" fill="{SUN}" {THIN}/><circle cx="136" cy="110" r="7" fill="{SUN}" {THIN}/>')
    return out


def hen_drawing(x=0, y=0, s=1.0):
    return (f'<g transform="translate({x} {y}) scale({s})">'
            f'<path d="M20 80 Q10 30 60 34 Q70 10 90 16 Q110 22 104 44 Q130 60 118 90 Q100 120 50 114 Q20 110 20 80 Z" fill="{WHITE}" {S}/>'
            f'<path d="M84 14 Q88 0 96 10 Q102 0 104 14" fill="{RED}" {THIN}/>'
            f'<path d="M104 30 L122 36 L104 42 Z" fill="{ORANGE}" {THIN}/><circle cx="94" cy="30" r="4" fill="{INK}"/>'
            f'<path d="M40 70 Q60 60 80 74" fill="none" stroke="{STONE}" stroke-width="5" stroke-linecap="round"/></g>')


def oven():
    return (f'<rect x="10" y="10" width="240" height="240" rx="12" fill="{STEEL}" {S}/>'
            f'<rect x="30" y="70" width="200" height="150" rx="10" fill="{INK}" {S}/>'
            f'<rect x="46" y="86" width="168" height="118" rx="6" fill="#5a3a2a"/>'
            f'<rect x="60" y="54" width="140" height="12" rx="6" fill="{STONE}" {THIN}/>'
            + "".join(f'<circle cx="{50 + i * 40}" cy="34" r="10" fill="{INK}"/>' for i in range(5)))


def cake():
    return (f'<ellipse cx="100" cy="150" rx="94" ry="14" fill="{STONE}" {S}/>'
            f'<path d="M20 70 H180 V140 Q100 156 20 140 Z" fill="{WOOD}" {S}/>'
            f'<ellipse cx="100" cy="70" rx="80" ry="20" fill="{ROSE}" {S}/>'
            f'<path d="M20 80 Q30 100 40 82 Q50 100 60 82 Q70 100 80 82 Q90 100 100 82 Q110 100 120 82 Q130 100 140 82 Q150 100 160 82 Q170 100 180 80" fill="{ROSE}" {THIN}/>'
            f'<circle cx="100" cy="52" r="12" fill="{RED}" {THIN}/>')


def nest(egg=False):
    out = (f'<ellipse cx="100" cy="70" rx="92" ry="34" fill="{SUN}" {S}/>'
           + "".join(f'<path d="M{20 + i * 18} {60 + (i % 2) * 10} L{40 + i * 18} {80 - (i % 2) * 10}" stroke="{ORANGE}" stroke-width="4"/>' for i in range(9))
           + f'<ellipse cx="100" cy="54" rx="64" ry="14" fill="{shade(SUN, 0.7)}"/>')
    return out


def egg_small():
    return (f'<path d="M30 6 C46 6 56 30 54 44 C52 58 42 64 30 64 C18 64 8 58 6 44 C4 30 14 6 30 6 Z" fill="{PAPER}" {S}/>'
            f'<path d="M18 26 Q20 18 26 14" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round"/>')


def hay():
    return (f'<path d="M10 110 Q20 30 110 20 Q200 30 210 110 Z" fill="{SUN}" {S}/>'
            + "".join(f'<path d="M{30 + i * 16} 104 Q{40 + i * 16} {60 - (i % 3) * 10} {36 + i * 16} {30 + (i % 4) * 8}" fill="none" stroke="{ORANGE}" stroke-width="4"/>'
                      for i in range(10)))


def flour_bag():
    return (f'<path d="M20 36 Q60 26 100 36 L108 110 Q60 120 12 110 Z" fill="{CREAM}" {S}/>'
            f'<path d="M20 36 Q34 12 60 20 Q86 12 100 36" fill="{PAPER}" {S}/>'
            f'<path d="M60 54 V98 M60 64 L50 58 M60 64 L70 58 M60 78 L48 72 M60 78 L72 72" fill="none" stroke="{WOOD}" stroke-width="4" stroke-linecap="round"/>')


def l9():
    bg1 = (room("#f3e3c4", "#c9a27a", -2.4, wallpaper="#eed8b0") + window(1.6, 2.4, 150, 170)
           + f'<rect x="{px(-3.4, 0)[0]}" y="{px(0, 0.3)[1]}" width="200" height="20" fill="#b88e64"/>')
    bg2 = (room("#c9966a", "#d8c08a", -1.0, skirting=False)
           + "".join(f'<rect x="{x}" y="0" width="10" height="{px(0, -1.0)[1]}" fill="#b6845c"/>' for x in range(30, BG_W, 90))
           + window(0.4, 2.6, 180, 120, "#bfe3ef", "#a87850")
           + "".join(f'<path d="M{(i * 97) % BG_W} {px(0, -1.2)[1] + (i * 43) % 380} l24 -8" stroke="#c0a060" stroke-width="4"/>' for i in range(40)))
    return {
        "bg": [bg1, bg2],
        "layout": [(1, "l9_cupboard", -1.6, 1.4), (1, "l9_oven", 1.2, -1.4), (2, "l9_nest", -1.0, -1.2), (2, "l9_egg", -1.0, -1.1),
                   (2, "l9_hay", 1.4, -2.2)],
        "sprites": {
            "l9_cupboard": (240, 220, cupboard(False)),
            "l9_cupboard_open": (240, 220, cupboard(True)),
            "l9_cupboard_hen": (240, 220, cupboard(True, True)),
            "l9_hen": (140, 130, hen_drawing(4, 4, 1.0)),
            "l9_flour": (120, 124, flour_bag()),
            "l9_oven": (260, 260, oven()),
            "l9_cake": (200, 170, cake()),
            "l9_nest": (200, 110, nest()),
            "l9_egg": (60, 70, egg_small()),
            "l9_hay": (220, 120, hay()),
        },
    }


# ---------------------------------------------------------------- L10

def palm():
    trunk = "".join(f'<ellipse cx="{180 + i * 4}" cy="{560 - i * 44}" rx="26" ry="26" fill="{WOOD}" {S}/>' for i in range(10))
    leaves = "".join(f'<path d="M200 120 Q{200 + 150 * math.cos(math.radians(a))} {120 + 110 * math.sin(math.radians(a)) - 40} '
                     f'{200 + 190 * math.cos(math.radians(a))} {120 + 150 * math.sin(math.radians(a))} '
                     f'Q{200 + 120 * math.cos(math.radians(a))} {120 + 80 * math.sin(math.radians(a))} 200 130 Z" fill="{LEAF}" {S}/>'
                     for a in (200, 240, 290, 330, 20))
    return trunk + leaves


def coconut(open_=False):
    if open_:
        return (f'<path d="M10 40 A30 30 0 0 0 70 40 Z" fill="{BROWN}" {S}/><ellipse cx="40" cy="40" rx="30" ry="8" fill="{PAPER}" {THIN}/>'
                f'<path d="M74 40 A30 30 0 0 0 134 40 Z" fill="{BROWN}" {S}/><ellipse cx="104" cy="40" rx="30" ry="8" fill="{PAPER}" {THIN}/>'
                f'<path d="M100 30 L110 6" stroke="{ROSE}" stroke-width="6" stroke-linecap="round"/>')
    return (f'<circle cx="40" cy="40" r="32" fill="{BROWN}" {S}/>'
            f'<circle cx="30" cy="30" r="4" fill="{INK}"/><circle cx="44" cy="26" r="4" fill="{INK}"/><circle cx="38" cy="40" r="4" fill="{INK}"/>')


def elephant(awake):
    eye = (f'<circle cx="96" cy="82" r="6" fill="{INK}"/>' if awake else f'<path d="M88 82 Q96 88 104 82" fill="none" {THIN}/>')
    legs = "".join(f'<rect x="{x}" y="150" width="36" height="70" rx="10" fill="{STEEL}" {S}/>' for x in (110, 160, 210, 250))
    out = (f'<ellipse cx="170" cy="222" rx="140" ry="12" fill="{SHADOW}" opacity="0.25"/>' + legs
           + f'<ellipse cx="190" cy="130" rx="100" ry="70" fill="{STEEL}" {S}/>'
           f'<path d="M286 120 Q300 140 292 160" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
           f'<circle cx="100" cy="100" r="60" fill="{STEEL}" {S}/>'
           f'<path d="M60 120 Q30 150 40 200 Q50 214 60 200 Q56 160 84 138 Z" fill="{STEEL}" {S}/>'
           f'<path d="M120 60 Q170 50 170 110 Q160 150 120 140 Z" fill="{shade(STEEL, 1.2)}" {S}/>' + eye)
    if not awake:
        out += f'<g font-family="{FONT}" font-weight="bold" fill="{WHITE}" stroke="{INK}" stroke-width="3"><text x="60" y="40" font-size="34">Z</text><text x="26" y="20" font-size="24">z</text></g>'
    return out


def basket(full=False):
    out = (f'<path d="M110 40 Q110 0 70 0 Q30 0 30 40" fill="none" stroke="{INK}" stroke-width="14"/>'
           f'<path d="M110 40 Q110 0 70 0 Q30 0 30 40" fill="none" stroke="{WOOD}" stroke-width="6"/>')
    if full:
        out += f'<ellipse cx="70" cy="42" rx="44" ry="12" fill="{SUN}"/>'
    out += (f'<path d="M10 40 H130 L116 110 H24 Z" fill="{WOOD}" {S}/>'
            + "".join(f'<path d="M{20 + i * 14} 44 L{30 + i * 12} 108" stroke="{shade(WOOD, 0.8)}" stroke-width="4"/>' for i in range(8))
            + f'<path d="M14 64 H126 M18 88 H122" stroke="{shade(WOOD, 0.8)}" stroke-width="4"/>')
    return out


def l10():
    bg = (sky_and_ground("#8fd0ee", "#fbe8c0", "#f0d9a0", -0.4)
          + f'<rect x="0" y="{px(0, 0.2)[1]}" width="{BG_W}" height="60" fill="#7fc3e0"/>'
          + f'<circle cx="{px(-2.4, 4.2)[0]}" cy="{px(0, 4.2)[1]}" r="70" fill="{SUN}" opacity="0.8"/>'
          + "".join(f'<ellipse cx="{(i * 113) % BG_W}" cy="{px(0, -0.8)[1] + (i * 59) % 480}" rx="12" ry="4" fill="#e0c47e"/>' for i in range(30)))
    boy = person("#e8b48c", "#4a3020", SKY, "thirsty", w=200, h=280)
    return {
        "bg": [bg],
        "layout": [(1, "l10_palm", 1.6, 1.2), (1, "l10_coconut", 1.4, 3.6), (1, "l10_elephant", -1.4, -1.0), (1, "l10_basket", 2.2, -2.8),
                   (1, "l10_boy", 0.4, -2.6)],
        "sprites": {
            "l10_palm": (400, 600, palm()),
            "l10_coconut": (80, 80, coconut()),
            "l10_coconut_open": (144, 80, coconut(True)),
            "l10_elephant": (320, 240, elephant(False)),
            "l10_elephant_awake": (320, 240, elephant(True)),
            "l10_basket": (140, 120, basket()),
            "l10_peanuts": (110, 70, "".join(
                f'<ellipse cx="{22 + i * 22}" cy="35" rx="13" ry="22" fill="{WOOD}" {THIN} transform="rotate({30 - i * 20} {22 + i * 22} 35)"/>'
                for i in range(4))),
            "l10_boy": (200, 280, boy),
            "l10_boy_happy": (200, 280, person("#e8b48c", "#4a3020", SKY, "happy", w=200, h=280)),
        },
    }


LEVELS = {4: l4, 5: l5, 6: l6, 7: l7, 8: l8, 9: l9, 10: l10}

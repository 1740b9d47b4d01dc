"""Whole pictures: scene backgrounds, the logo, the opening emblem, the achievement badges and
the numbered answer cards. Each entry: resource path -> (width, height, SVG body, colours),
where colours is the palette size of the written PNG (None keeps full colour)."""
import math

from style import *  # noqa: F401,F403
from ui import shade, star, G_LOCK  # noqa: F401

S = stroke(OUTLINE_UI)
THIN = stroke(3)


def bands(w, h, colours):
    """Flat horizontal bands from top to bottom (a gradient that stays crisp when quantised)."""
    n = len(colours)
    return "".join(f'<rect x="0" y="{h * i / n:.1f}" width="{w}" height="{h / n + 1:.1f}" fill="{c}"/>' for i, c in enumerate(colours))


def blend(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{int(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def ramp(a, b, n):
    return [blend(a, b, i / (n - 1)) for i in range(n)]


def cloud(x, y, s, colour=WHITE, opacity=0.8):
    return (f'<g transform="translate({x} {y}) scale({s})" opacity="{opacity}" fill="{colour}">'
            f'<ellipse cx="0" cy="0" rx="60" ry="22"/><ellipse cx="-26" cy="-14" rx="30" ry="24"/>'
            f'<ellipse cx="18" cy="-20" rx="34" ry="28"/></g>')


def hills(w, y, colour, amp=40, phase=0.0, waves=2):
    pts = " ".join(f"L{x:.0f} {y - amp * math.sin(phase + waves * math.pi * x / w):.1f}" for x in range(0, w + 20, 20))
    return f'<path d="M0 {y} {pts} L{w} 2000 L0 2000 Z" fill="{colour}"/>'


# ---------------------------------------------------------------- opening and title

def gradient(w, h, top, bottom):
    """A smooth vertical gradient, for a picture written in full colour (a palette would band it)."""
    return (f'<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient></defs>'
            f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#sky)"/>')


# the opening's dawn is one wide, slow sweep of colour: drawn smooth and kept in full colour
OPEN_SKY = (gradient(640, 1136, "#2a2f55", "#f2b48a")
            + cloud(160, 700, 1.6, "#ffffff", 0.15) + cloud(480, 560, 1.3, "#ffffff", 0.12))

EMBLEM = (f'<circle cx="128" cy="128" r="118" fill="{SUN}" {stroke(6)}/>'
          f'<circle cx="128" cy="128" r="100" fill="{ORANGE}" {stroke(5)}/>'
          + "".join(star(128 + 86 * math.cos(math.radians(a)), 128 + 86 * math.sin(math.radians(a)), 7, SUN, stroke(2))
                    for a in range(-90, 270, 45))
          + f'<path d="M128 58 A30 30 0 0 1 146 112 L160 186 H96 L110 112 A30 30 0 0 1 128 58 Z" fill="{INK}"/>'
          f'<path d="M120 70 A18 18 0 0 0 112 90" fill="none" stroke="{STEEL}" stroke-width="5" stroke-linecap="round"/>'
          f'<ellipse cx="128" cy="66" rx="60" ry="22" fill="url(#shine)"/>')

LOGO = (f'<path d="M90 160 Q340 116 590 160 L570 210 Q340 170 110 210 Z" fill="{shade(RED, 0.75)}" {S}/>'
        f'<g font-family="{FONT}" font-weight="bold" font-size="100" text-anchor="middle">'
        f'<text x="353" y="152" fill="{INK}" stroke="{INK}" stroke-width="20" stroke-linejoin="round">Brevane</text>'
        f'<text x="350" y="146" fill="{SUN}" stroke="{INK}" stroke-width="4">Brevane</text></g>'
        f'<g transform="translate(2 48) scale(0.45)">{EMBLEM}</g>')


def house(x, y, s=1.0):
    return (f'<g transform="translate({x} {y}) scale({s})">'
            f'<rect x="-90" y="-70" width="180" height="140" fill="{shade(BG_WALL, 1.1)}"/>'
            f'<path d="M-110 -66 L0 -150 L110 -66 Z" fill="{shade(RED, 0.85)}"/>'
            f'<rect x="-24" y="0" width="48" height="70" rx="6" fill="{shade(WOOD, 0.9)}"/>'
            f'<rect x="-72" y="-40" width="38" height="38" rx="4" fill="{SUN}" opacity="0.8"/>'
            f'<rect x="34" y="-40" width="38" height="38" rx="4" fill="{SUN}" opacity="0.8"/>'
            f'<rect x="50" y="-150" width="24" height="50" fill="{shade(BG_WALL_DARK, 0.9)}"/></g>')


WELCOME_BG = (bands(640, 1136, ramp("#9fd4ec", "#fbe3c0", 40))
              + f'<circle cx="500" cy="250" r="70" fill="{SUN}" opacity="0.7"/>'
              + cloud(130, 180, 1.2) + cloud(420, 420, 0.9) + cloud(600, 120, 0.7)
              + hills(640, 760, "#b9d99b", 40, 0.3) + house(210, 760, 1.1)
              + hills(640, 860, "#a2cc86", 30, 2.0) + hills(640, 960, "#8fbf74", 26, 4.0, 3)
              + "".join(f'<circle cx="{x}" cy="{y}" r="6" fill="{c}"/>' for x, y, c in
                        ((60, 930, ROSE), (140, 980, WHITE), (520, 900, SUN), (590, 1010, ROSE), (330, 1060, WHITE), (450, 1100, SUN))))

# the level select: a garden seen from above with a winding path
STAGE_SELECT_BG = (f'<rect width="640" height="1136" fill="{BG_GRASS}"/>'
                   + "".join(f'<circle cx="{(i * 137) % 640}" cy="{(i * 251) % 1136}" r="{18 + (i * 7) % 22}" fill="#9cc583" opacity="0.7"/>'
                             for i in range(40))
                   + f'<path d="M320 -20 C80 120 560 300 320 440 S80 760 320 880 S560 1060 320 1160" fill="none" '
                     f'stroke="{shade(BG_FLOOR, 1.35)}" stroke-width="90" stroke-linecap="round"/>'
                   + f'<path d="M320 -20 C80 120 560 300 320 440 S80 760 320 880 S560 1060 320 1160" fill="none" '
                     f'stroke="{shade(BG_FLOOR, 1.5)}" stroke-width="6" stroke-dasharray="2 26" stroke-linecap="round"/>'
                   + "".join(f'<g opacity="0.85"><circle cx="{x}" cy="{y}" r="9" fill="{c}"/><circle cx="{x}" cy="{y}" r="3.5" fill="{SUN}"/></g>'
                             for x, y, c in ((50, 200, ROSE), (590, 150, WHITE), (560, 620, ROSE), (80, 700, WHITE),
                                             (600, 980, SUN), (40, 1050, ROSE), (300, 60, WHITE))))

ACH_BG = (bands(640, 1136, ramp("#46506e", "#8e6cc9", 40))
          + "".join(star((i * 173) % 640, (i * 311) % 1136, 3 + (i % 3) * 2, "#ffffff", 'opacity="0.5"') for i in range(36)))


# ---------------------------------------------------------------- achievement badges (256 x 256)

def medal(inner_colour, picture):
    """A scalloped medallion on a ribbon; picture is drawn in a 0..160 box in the disc."""
    scallop = []
    for i in range(48):
        a = math.radians(i * 7.5)
        r = 104 if i % 2 == 0 else 96
        scallop.append(f"{128 + r * math.cos(a):.1f},{118 + r * math.sin(a):.1f}")
    return (f'<path d="M84 180 L60 250 L88 236 L104 254 L120 190 Z" fill="{RED}" {S}/>'
            f'<path d="M172 180 L196 250 L168 236 L152 254 L136 190 Z" fill="{RED}" {S}/>'
            f'<polygon points="{" ".join(scallop)}" fill="{SUN}" {S}/>'
            f'<circle cx="128" cy="118" r="80" fill="{inner_colour}" {S}/>'
            f'<clipPath id="disc"><circle cx="128" cy="118" r="77"/></clipPath>'
            f'<g clip-path="url(#disc)"><g transform="translate(48 38)">{picture}</g></g>'
            f'<circle cx="128" cy="118" r="80" fill="none" {S}/>'
            f'<ellipse cx="128" cy="66" rx="54" ry="20" fill="url(#shine)"/>')


def zzz(x, y, s):
    return (f'<text x="{x}" y="{y}" font-family="{FONT}" font-weight="bold" font-size="{s}" fill="{WHITE}" '
            f'stroke="{INK}" stroke-width="3">Z</text>')


BADGES = {
    # 1 Good Morning: the sun rises over the hill
    1: (SKY, f'<rect width="160" height="160" fill="#ffd9a0"/>'
             + "".join(f'<path d="M80 104 L{80 + 90 * math.cos(math.radians(a)):.0f} {104 + 90 * math.sin(math.radians(a)):.0f}" '
                       f'stroke="{SUN}" stroke-width="10" stroke-linecap="round"/>' for a in range(190, 360, 25))
             + f'<circle cx="80" cy="104" r="40" fill="{SUN}" {S}/>'
             f'<path d="M62 96 Q68 90 74 96 M86 96 Q92 90 98 96" fill="none" {THIN}/>'
             f'<path d="M66 112 Q80 124 94 112" fill="none" {THIN}/>'
             f'<path d="M-10 112 Q80 92 170 112 V170 H-10 Z" fill="{LEAF}" {S}/>'),
    # 2 Let There Be Light: a lit bulb
    2: (NAVY, "".join(f'<path d="M80 70 L{80 + 80 * math.cos(math.radians(a)):.0f} {70 + 80 * math.sin(math.radians(a)):.0f}" '
                      f'stroke="{SUN}" stroke-width="7" stroke-linecap="round"/>' for a in range(0, 360, 30))
              + f'<circle cx="80" cy="70" r="50" fill="url(#glow)"/>'
              f'<path d="M80 26 C108 26 118 50 110 70 C104 84 96 88 96 100 H64 C64 88 56 84 50 70 C42 50 52 26 80 26 Z" fill="{SUN}" {S}/>'
              f'<rect x="62" y="100" width="36" height="24" rx="4" fill="{STONE}" {S}/>'
              f'<path d="M70 86 Q80 60 90 86" fill="none" stroke="{ORANGE}" stroke-width="4"/>'),
    # 3 Pig Whisperer: a happy pig's face
    3: (LEAF, f'<path d="M34 40 L46 12 L64 36 Z M126 40 L114 12 L96 36 Z" fill="{ROSE}" {S}/>'
              f'<circle cx="80" cy="80" r="54" fill="{ROSE}" {S}/>'
              f'<ellipse cx="80" cy="96" rx="26" ry="18" fill="{shade(ROSE, 0.85)}" {S}/>'
              f'<ellipse cx="71" cy="96" rx="5" ry="7" fill="{INK}"/><ellipse cx="89" cy="96" rx="5" ry="7" fill="{INK}"/>'
              f'<circle cx="58" cy="64" r="7" fill="{INK}"/><circle cx="102" cy="64" r="7" fill="{INK}"/>'
              f'<circle cx="44" cy="88" r="8" fill="{RED}" opacity="0.4"/><circle cx="116" cy="88" r="8" fill="{RED}" opacity="0.4"/>'),
    # 4 Mouse Catcher: a box dropped over a mouse, its tail sticking out
    4: (CREAM, f'<path d="M100 128 Q130 132 136 110 Q140 96 150 100" fill="none" stroke="{ROSE}" stroke-width="6" stroke-linecap="round"/>'
               f'<path d="M20 60 L80 44 L140 60 V128 L80 144 L20 128 Z" fill="{WOOD}" {S}/>'
               f'<path d="M20 60 L80 76 L140 60 M80 76 V144" fill="none" {S}/>'
               f'<circle cx="42" cy="136" r="12" fill="{STONE}" {S}/><circle cx="36" cy="134" r="3" fill="{INK}"/>'),
    # 5 Claw Master: the claw holds up a toy
    5: (VIOLET, f'<rect x="74" y="-10" width="12" height="50" fill="{STEEL}" {S}/>'
                f'<rect x="56" y="36" width="48" height="18" rx="6" fill="{STONE}" {S}/>'
                f'<circle cx="80" cy="100" r="30" fill="{WOOD}" {S}/>'
                f'<circle cx="58" cy="76" r="11" fill="{WOOD}" {S}/><circle cx="102" cy="76" r="11" fill="{WOOD}" {S}/>'
                f'<circle cx="70" cy="96" r="4" fill="{INK}"/><circle cx="90" cy="96" r="4" fill="{INK}"/>'
                f'<ellipse cx="80" cy="110" rx="10" ry="7" fill="{CREAM}" {THIN}/>'
                f'<path d="M60 52 Q40 80 56 110 M100 52 Q120 80 104 110" fill="none" stroke="{INK}" stroke-width="13" stroke-linecap="round"/>'
                f'<path d="M60 52 Q40 80 56 110 M100 52 Q120 80 104 110" fill="none" stroke="{STEEL}" stroke-width="6" stroke-linecap="round"/>'),
    # 6 Family Reunion: the mother duck and her duckling
    6: (SKY, f'<rect y="110" width="160" height="60" fill="{BLUE}"/>'
             f'<path d="M20 104 Q20 72 60 76 Q62 44 84 44 Q104 44 104 64 L120 70 L104 76 Q112 112 70 116 Q30 118 20 104 Z" fill="{WHITE}" {S}/>'
             f'<circle cx="88" cy="58" r="5" fill="{INK}"/>'
             f'<path d="M104 118 Q104 100 122 102 Q122 86 134 86 Q146 86 146 98 L156 102 L146 106 Q150 124 128 126 Q108 126 104 118 Z" fill="{SUN}" {S}/>'
             f'<circle cx="137" cy="96" r="3.5" fill="{INK}"/>'
             f'<path d="M56 30 Q66 20 72 30 Q78 20 88 30 L72 46 Z" fill="{RED}" {THIN}/>'),
    # 7 Sweet Dreams: the moon and Zs
    7: (NAVY, f'<path d="M96 24 A52 52 0 1 0 136 104 A42 42 0 1 1 96 24 Z" fill="{SUN}" {S}/>'
              + star(40, 36, 9, WHITE, THIN) + star(130, 30, 6, WHITE, THIN)
              + zzz(92, 84, 30) + zzz(116, 60, 22) + zzz(132, 42, 16)),
    # 8 Cool Head: the bomb with its blue wire cut
    8: (SKY, f'<circle cx="72" cy="96" r="46" fill="{INK}" stroke="#1e1622" stroke-width="5"/>'
             f'<ellipse cx="56" cy="78" rx="14" ry="9" fill="#6a5a70"/>'
             f'<rect x="90" y="42" width="24" height="22" rx="4" transform="rotate(35 102 53)" fill="{STEEL}" {S}/>'
             f'<path d="M110 46 Q124 30 118 18" fill="none" stroke="{BLUE}" stroke-width="7" stroke-linecap="round"/>'
             f'<path d="M124 12 Q136 8 146 18" fill="none" stroke="{BLUE}" stroke-width="7" stroke-linecap="round"/>'
             + "".join(f'<path d="M{120 + 16 * math.cos(math.radians(a)):.0f} {126 + 16 * math.sin(math.radians(a)):.0f} '
                       f'L{120 - 16 * math.cos(math.radians(a)):.0f} {126 - 16 * math.sin(math.radians(a)):.0f}" '
                       f'stroke="{WHITE}" stroke-width="6" stroke-linecap="round"/>' for a in (0, 60, 120))),
    # 9 Lucky Star
    9: (VIOLET, star(80, 84, 60, SUN, S) + star(28, 30, 12, WHITE, THIN) + star(136, 40, 9, WHITE, THIN)
              + star(130, 132, 8, WHITE, THIN)
              + f'<circle cx="68" cy="80" r="5" fill="{INK}"/><circle cx="92" cy="80" r="5" fill="{INK}"/>'
              f'<path d="M68 96 Q80 106 92 96" fill="none" {THIN}/>'),
    # 10 Poster Perfect: the last jigsaw piece
    10: (ORANGE, f'<path d="M36 40 H68 Q62 22 80 22 Q98 22 92 40 H124 V72 Q142 66 142 84 Q142 102 124 96 V128 H36 Z" fill="{SKY}" {S}/>'
                 f'<circle cx="70" cy="76" r="12" fill="{SUN}"/><path d="M36 118 Q70 92 124 112 V128 H36 Z" fill="{LEAF}"/>'
                 f'<path d="M36 40 H68 Q62 22 80 22 Q98 22 92 40 H124 V72 Q142 66 142 84 Q142 102 124 96 V128 H36 Z" fill="none" {S}/>'),
    # 11 Third Time Lucky: the door with the chalk heart and three knocks
    11: (LEAF, f'<rect x="44" y="16" width="72" height="150" rx="6" fill="{WOOD}" {S}/>'
               f'<circle cx="104" cy="96" r="6" fill="{SUN}" {THIN}/>'
               f'<path d="M80 74 C64 60 54 48 64 40 C72 34 80 44 80 48 C80 44 88 34 96 40 C106 48 96 60 80 74 Z" fill="none" stroke="{WHITE}" stroke-width="5"/>'
               + "".join(f'<path d="M{14 + i * 8} 100 V124" stroke="{WHITE}" stroke-width="5" stroke-linecap="round"/>' for i in range(3))),
    # 12 Party Animal: the party hat and confetti
    12: (ROSE, f'<path d="M80 14 L118 130 Q80 144 42 130 Z" fill="{BLUE}" {S}/>'
               f'<path d="M62 72 L100 62 M52 102 L110 90" stroke="{SUN}" stroke-width="9" stroke-linecap="round"/>'
               f'<circle cx="80" cy="14" r="11" fill="{SUN}" {S}/>'
               + "".join(f'<rect x="{x}" y="{y}" width="10" height="6" fill="{c}" transform="rotate({r} {x} {y})"/>'
                         for x, y, c, r in ((20, 40, SUN, 20), (130, 30, LEAF, -30), (24, 110, WHITE, 50), (140, 100, SUN, 10),
                                            (36, 70, LEAF, -20), (126, 66, WHITE, 40)))),
}


def pictures():
    out = {
        "Sprites/OpenSky": (640, 1136, OPEN_SKY, None),
        "Sprites/OpenEmblem": (256, 256, EMBLEM, 128),
        "Sprites/Logo": (600, 220, LOGO, 128),
        "Sprites/WelcomeBg": (640, 1136, WELCOME_BG, 128),
        "Sprites/StageSelectBg": (640, 1136, STAGE_SELECT_BG, 128),
        "Sprites/AchievementBg": (640, 1136, ACH_BG, 128),
    }
    for n, (colour, picture) in BADGES.items():
        out[f"Achievements/Achb{n}"] = (256, 256, medal(colour, picture), 128)
    # the digits of the game corner's reels, loaded by name ("Number/7")
    from levels_18_24 import reel_digit
    for d in range(10):
        out[f"Number/{d}"] = (150, 90, reel_digit(str(d)), 64)
    return out

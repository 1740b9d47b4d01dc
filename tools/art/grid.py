"""The level grid's art (the scene "LevelGrid"): its two titles, the achievement page's title in
Chinese and in English, the group bands and the mark of a complete group. The grid also uses the
level tiles, buttons and badge frames of the UI atlas.

GRID maps a sprite name to (width, height, SVG body, extra JSON such as a nine-slice border).
"""
from style import *  # noqa: F401,F403
from ui import G_LOCK, nine, round_button, shade, star

S = stroke(OUTLINE_UI)


def ribbon(face, words="", font=FONT, size=TYPE_HEADING, badge=""):
    """The title ribbon of the menus: tails, a band with a shine, and words or a round badge."""
    body = (f'<path d="M10 70 H70 V130 H10 L30 100 Z" fill="{shade(face, 0.75)}" {S}/>'
            f'<path d="M430 70 H370 V130 H430 L410 100 Z" fill="{shade(face, 0.75)}" {S}/>'
            f'<rect x="40" y="50" width="360" height="70" rx="12" fill="{face}" {S}/>'
            f'<rect x="56" y="58" width="328" height="18" rx="9" fill="url(#shine)"/>')
    if words:
        # white words with an ink outline, as on every coloured face
        body += (f'<text x="220" y="{85 + size * 0.36:.0f}" text-anchor="middle" font-family="{font}" font-weight="bold" '
                 f'font-size="{size}" fill="{WHITE}" stroke="{INK}" stroke-width="8" stroke-linejoin="round" '
                 f'paint-order="stroke">{words}</text>')
    if badge:
        body += f'<g transform="translate(160 -6) scale(1.2)">{badge}</g>'
    return body


def panel(w, h):
    return (f'<rect x="6" y="12" width="{w - 12}" height="{h - 18}" rx="{RADIUS_PANEL}" fill="{SHADOW}" opacity="0.25"/>'
            f'<rect x="6" y="6" width="{w - 12}" height="{h - 18}" rx="{RADIUS_PANEL}" fill="{PAPER}" {S}/>')


# four tiles, the level grid's own glyph
G_GRID = "".join(f'<rect x="{x}" y="{y}" width="30" height="30" rx="8" fill="{WHITE}" stroke="{INK}" stroke-width="5"/>'
                 for x in (16, 54) for y in (16, 54))

GRID = {
    "grid_title": (440, 150, ribbon(BLUE, badge=round_button(100, LEAF, G_GRID)), None),
    "cj_biaoti_zh": (440, 150, ribbon(RED, "成就", FONT_ZH, 52), None),
    "cj_biaoti_en": (440, 150, ribbon(RED, "Achievements", FONT, 40), None),
    # drawn at the size the grid shows it: the runtime's images stretch, they do not slice
    "grid_band": (600, 64, f'<rect x="4" y="10" width="592" height="50" rx="25" fill="{shade(PAPER, 0.8)}" {S}/>'
                  f'<rect x="4" y="4" width="592" height="50" rx="25" fill="{PAPER}" {S}/>', None),
    # a gold medal on a red ribbon: the whole group is won
    "grid_group_done": (72, 72, f'<path d="M22 40 L14 68 L26 62 L32 70 L38 46 Z M50 40 L58 68 L46 62 L40 70 L34 46 Z" '
                        f'fill="{RED}" {stroke(4)}/>'
                        f'<circle cx="36" cy="30" r="24" fill="{SUN}" {stroke(4)}/>'
                        + star(36, 31, 14, WHITE, stroke(3)), None),
    # the cover of an achievement not earned yet: opaque, so its badge stays a surprise
    "grid_lock": (160, 160, f'<rect x="6" y="6" width="148" height="148" rx="{RADIUS_PANEL}" fill="{shade(STONE, 1.2)}" {S}/>'
                  f'<rect x="20" y="20" width="120" height="120" rx="{RADIUS_PANEL - 10}" fill="{STONE}"/>'
                  f'<g transform="translate(48 44) scale(0.64)">{G_LOCK}</g>', None),
    # the achievement page and the detail card, at their sizes
    "grid_page": (600, 780) + (panel(600, 780), None),
    "grid_card": (400, 460) + (panel(400, 460), None),
}


def grid_svg(name):
    w, h, body, _ = GRID[name]
    return svg(w, h, body)

"""Level art for L25 to L30 (see levels.py for the conventions)."""
import math

from levels import BG_H, BG_W, S, THIN, cat, door, door_open, px, room, sky_and_ground, window  # noqa: F401
from levels_4_10 import drawers, ground_apple, person, pig  # noqa: F401
from levels_11_17 import duck, toolbox  # noqa: F401
from levels_18_24 import label
from style import *  # noqa: F401,F403
from ui import shade, star  # noqa: F401

# ---------------------------------------------------------------- L25: the poster and its 22 scraps

POSTER_W, POSTER_H = 480, 400
# rows of scraps, top to bottom: how many scraps each row is cut into (5 + 4 + 5 + 4 + 4 = 22)
POSTER_ROWS = (5, 4, 5, 4, 4)


def poster_pieces():
    """The scraps as (index, x, y, w, h) in poster pixels, numbered row by row from the top left."""
    out = []
    rh = POSTER_H / len(POSTER_ROWS)
    i = 0
    for r, n in enumerate(POSTER_ROWS):
        w = POSTER_W / n
        for c in range(n):
            out.append((i, round(c * w), round(r * rh), round((c + 1) * w) - round(c * w), round((r + 1) * rh) - round(r * rh)))
            i += 1
    return out


def poster():
    # a summer poster: sky, the sun top right (where the tappable Sun stands), hills, a house;
    # the bottom band is left plain for the caption
    return (f'<rect width="{POSTER_W}" height="{POSTER_H}" fill="{SKY}"/>'
            f'<circle cx="400" cy="40" r="34" fill="{SUN}" {THIN}/>'
            + "".join(f'<path d="M{400 + 44 * math.cos(math.radians(a))} {40 + 44 * math.sin(math.radians(a))} L{400 + 58 * math.cos(math.radians(a))} {40 + 58 * math.sin(math.radians(a))}" stroke="{SUN}" stroke-width="6" stroke-linecap="round"/>' for a in range(0, 360, 45))
            + f'<path d="M0 230 Q120 150 240 220 Q360 160 480 230 V320 H0 Z" fill="{LEAF}"/>'
            f'<rect x="90" y="170" width="90" height="70" fill="{PAPER}" {THIN}/><path d="M80 172 L135 130 L190 172 Z" fill="{RED}" {THIN}/>'
            f'<rect x="124" y="200" width="22" height="40" fill="{WOOD}"/>'
            f'<circle cx="330" cy="210" r="34" fill="{FOREST}"/><rect x="324" y="236" width="12" height="30" fill="{BROWN}"/>'
            f'<rect x="0" y="320" width="{POSTER_W}" height="80" fill="{PAPER}"/>')


def l25_sprites():
    from style import render, svg  # the scraps are cut from the rendered poster
    sprites = {}
    full = render(svg(POSTER_W, POSTER_H, poster()), POSTER_W, POSTER_H)
    pieces = {}
    for i, x, y, w, h in poster_pieces():
        pieces[f"l25_piece_{i}"] = full.crop((x, y, x + w, y + h))
    return full, pieces


def caption(text, family):
    return (f'<rect x="4" y="4" width="472" height="72" rx="10" fill="{PAPER}"/>'
            + label(240, 56, text, 44, INK, PAPER, 0, family))


def l25():
    bg = room("#d8c8b0", "#a08a70", -2.4, wallpaper="#ccb89c")
    board = (f'<rect x="6" y="6" width="{POSTER_W + 48}" height="{POSTER_H + 48}" rx="14" fill="{WOOD}" {S}/>'
             f'<rect x="24" y="24" width="{POSTER_W + 12}" height="{POSTER_H + 12}" rx="6" fill="#c9a27a"/>'
             + "".join(f'<circle cx="{x}" cy="{y}" r="7" fill="{RED}" {THIN}/>' for x, y in ((20, 20), (POSTER_W + 40, 20), (20, POSTER_H + 40), (POSTER_W + 40, POSTER_H + 40))))
    sun = (f'<circle cx="50" cy="50" r="34" fill="{SUN}" {S}/>'
           f'<circle cx="50" cy="50" r="44" fill="none" stroke="{SUN}" stroke-width="4" stroke-dasharray="6 8"/>'
           f'<circle cx="40" cy="44" r="4" fill="{INK}"/><circle cx="60" cy="44" r="4" fill="{INK}"/><path d="M40 60 Q50 68 60 60" fill="none" {THIN}/>')
    glue = (f'<g transform="rotate(20 40 50)"><rect x="24" y="34" width="32" height="60" rx="6" fill="{WHITE}" {S}/>'
            f'<rect x="26" y="8" width="28" height="30" rx="6" fill="{VIOLET}" {S}/></g>')
    return {
        "bg": [bg],
        "layout": [(1, "l25_board", 0, 1.4), (1, "@poster", 0, 1.4), (1, "l25_cap_en", 0, 1.4 - 1.6), (1, "l25_drawer", 2.2, -3.0)],
        "sprites": {
            "l25_board": (POSTER_W + 60, POSTER_H + 60, board),
            "l25_sun": (100, 100, sun),
            "l25_shadow_5": (96, 80, '<rect width="96" height="80" rx="4" fill="#3a2c40" opacity="0.3"/>'),
            "l25_shadow_4": (120, 80, '<rect width="120" height="80" rx="4" fill="#3a2c40" opacity="0.3"/>'),
            "l25_cap_en": (480, 80, caption("TAP THE SUN", FONT)),
            "l25_cap_zh": (480, 80, caption("点一下太阳", FONT_ZH)),
            "l25_cap_jp": (480, 80, caption("たいようをタップ", FONT_ZH)),
            "l25_cap_ko": (480, 80, caption("해를 누르세요", FONT_ZH)),
            "l25_drawer": (220, 160, drawers(220, 160, WOOD)),
            "l25_drawer_open": (220, 160, drawers(220, 160, WOOD, True)),
            "l25_glue": (90, 100, glue),
        },
        "pictures": {"poster": (POSTER_W, POSTER_H, poster())},
        "cut": l25_sprites,
    }


# ---------------------------------------------------------------- L26

def snowman(melt=0):
    """melt 0 (whole) … 3 (a puddle with a hat)."""
    if melt == 3:
        return (f'<ellipse cx="130" cy="330" rx="120" ry="26" fill="{WHITE}" {S}/>'
                f'<rect x="100" y="290" width="60" height="34" fill="{INK}"/><rect x="86" y="318" width="88" height="10" fill="{INK}"/>')
    s = 1 - melt * 0.22
    body = (f'<g transform="translate(130 350) scale({1 + melt * 0.1} {s}) translate(-130 -350)">'
            f'<ellipse cx="130" cy="280" rx="100" ry="74" fill="{WHITE}" {S}/>'
            f'<circle cx="130" cy="160" r="64" fill="{WHITE}" {S}/>'
            f'<circle cx="130" cy="70" r="52" fill="{WHITE}" {S}/>'
            f'<rect x="96" y="0" width="68" height="34" fill="{INK}"/><rect x="80" y="30" width="100" height="10" fill="{INK}"/>'
            f'<path d="M80 116 Q130 136 180 116 L176 134 Q130 150 84 134 Z" fill="{RED}" {THIN}/>'
            + "".join(f'<circle cx="130" cy="{y}" r="6" fill="{INK}"/>' for y in (160, 190, 250)) + '</g>')
    drops = "".join(f'<path d="M{x} {y} q-6 10 0 14 q6 -4 0 -14 Z" fill="{SKY}" {THIN}/>' for x, y in ((40, 300), (220, 280), (200, 200))[:melt])
    return body + drops


def snow_face():
    return (f'<circle cx="30" cy="30" r="9" fill="{INK}"/><circle cx="80" cy="30" r="9" fill="{INK}"/>'
            f'<path d="M52 42 L100 56 L52 62 Z" fill="{ORANGE}" {THIN}/>'
            + "".join(f'<circle cx="{24 + i * 16}" cy="{78 + abs(i - 2) * -4 + 8}" r="4.5" fill="{INK}"/>' for i in range(5)))


def bucket(full):
    out = (f'<path d="M30 40 Q90 -10 150 40" fill="none" stroke="{INK}" stroke-width="8"/>'
           f'<path d="M20 50 H160 L146 160 H34 Z" fill="{STEEL}" {S}/>')
    if full:
        out += "".join(f'<circle cx="{x}" cy="{y}" r="18" fill="{INK}" stroke="#1e1622" stroke-width="4"/>' for x, y in ((60, 50), (96, 44), (128, 52), (78, 34)))
    out += f'<ellipse cx="90" cy="50" rx="70" ry="12" fill="none" {S}/>'
    return out


def veg_crate():
    return (f'<rect x="10" y="50" width="220" height="110" rx="6" fill="{WOOD}" {S}/>'
            + "".join(f'<path d="M{40 + i * 36} 60 L{60 + i * 36} 10" stroke="{INK}" stroke-width="20" stroke-linecap="round"/>'
                      f'<path d="M{40 + i * 36} 60 L{60 + i * 36} 10" stroke="{ORANGE}" stroke-width="11" stroke-linecap="round"/>'
                      f'<path d="M{60 + i * 36} 10 L{66 + i * 36} -4 M{60 + i * 36} 10 L{72 + i * 36} 4" stroke="{LEAF}" stroke-width="5"/>' for i in range(5))
            + f'<path d="M10 100 H230" stroke="{shade(WOOD, 0.75)}" stroke-width="8"/>')


def snowy_tree():
    return (f'<rect x="110" y="300" width="40" height="90" fill="{BROWN}" {S}/>'
            + "".join(f'<path d="M130 {20 + i * 90} L{40 - i * 16} {150 + i * 90} H{220 + i * 16} Z" fill="{FOREST}" {S}/>'
                      f'<path d="M130 {20 + i * 90} L{90 - i * 6} {80 + i * 90} H{170 + i * 6} Z" fill="{WHITE}"/>' for i in range(3)))


def l26():
    bg1 = (sky_and_ground("#a8d8ee", "#eef6fa", "#f4f8fc", -0.2)
           + f'<circle cx="{px(2.6, 4.2)[0]}" cy="{px(0, 4.2)[1]}" r="80" fill="{SUN}"/>'
           + "".join(f'<path d="M{px(2.6, 4.2)[0] + 100 * math.cos(math.radians(a))} {px(0, 4.2)[1] + 100 * math.sin(math.radians(a))} l{30 * math.cos(math.radians(a))} {30 * math.sin(math.radians(a))}" stroke="{SUN}" stroke-width="10" stroke-linecap="round"/>' for a in range(0, 360, 30))
           + f'<ellipse cx="{px(-2.2, -1.6)[0]}" cy="{px(0, -1.6)[1]}" rx="200" ry="60" fill="#c8d8e8"/>')  # the shade under the tree
    bg2 = (room("#a07850", "#7a5a40", -1.0, skirting=False)
           + "".join(f'<rect x="{x}" y="0" width="8" height="{px(0, -1.0)[1]}" fill="#8a6a48"/>' for x in range(40, BG_W, 100)))
    return {
        "bg": [bg1, bg2],
        "layout": [(1, "l26_tree", -2.2, 0.4), (1, "l26_snowman", 0, -1.2), (2, "l26_bucket", -1.4, -2.0), (2, "l26_crate", 1.4, -2.2)],
        "sprites": {
            "l26_snowman": (260, 390, snowman(0)),
            "l26_snowman_melt1": (260, 390, snowman(1)),
            "l26_snowman_melt2": (260, 390, snowman(2)),
            "l26_snowman_melt3": (260, 390, snowman(3)),
            "l26_face": (110, 100, snow_face()),
            "l26_tree": (260, 400, snowy_tree()),
            "l26_bucket": (180, 170, bucket(True)),
            "l26_bucket_empty": (180, 170, bucket(False)),
            "l26_crate": (240, 170, veg_crate()),
        },
    }


# ---------------------------------------------------------------- L27

def baby(state):
    eyes = {"sleep": f'<path d="M58 66 Q66 72 74 66 M90 66 Q98 72 106 66" fill="none" {THIN}/>',
            "stir": f'<path d="M58 68 H74 M90 68 H106" {THIN}/>',
            "cry": f'<path d="M58 62 L74 70 M106 62 L90 70" {THIN}/><path d="M62 76 q-4 14 0 18 q4 -4 0 -18 Z M102 76 q-4 14 0 18 q4 -4 0 -18 Z" fill="{SKY}"/>'}[state]
    mouth = {"sleep": f'<circle cx="82" cy="90" r="4" fill="{INK}"/>', "stir": f'<path d="M74 92 Q82 86 90 92" fill="none" {THIN}/>',
             "cry": f'<ellipse cx="82" cy="94" rx="12" ry="9" fill="{INK}"/>'}[state]
    return (f'<rect x="10" y="100" width="150" height="60" rx="20" fill="{ROSE}" {S}/>'
            f'<circle cx="82" cy="72" r="46" fill="#f3d2b3" {S}/><path d="M70 28 Q82 16 92 28" fill="none" {THIN}/>' + eyes + mouth)


def speaker_pole():
    return (f'<rect x="70" y="90" width="20" height="250" fill="{STEEL}" {S}/>'
            f'<path d="M20 20 L130 0 V120 L20 100 Z" fill="{STONE}" {S}/><rect x="0" y="30" width="30" height="60" rx="6" fill="{STEEL}" {S}/>'
            f'<ellipse cx="130" cy="60" rx="16" ry="60" fill="{INK}"/>')


def dial(d):
    return (f'<circle cx="40" cy="40" r="34" fill="{PAPER}" {S}/>' + label(40, 54, str(d), 40, INK, PAPER, 0)
            + f'<path d="M40 2 L34 -6 H46 Z" fill="{RED}"/>')


def glyph(latin, han):
    return (f'<circle cx="60" cy="60" r="54" fill="{SUN}" opacity="0.85" {THIN}/>'
            + label(60, 54, han, 40, INK, SUN, 0, FONT_ZH) + label(60, 92, latin, 24, INK, SUN, 0))


def dial_label(latin, han):
    return (f'<rect x="4" y="4" width="72" height="52" rx="8" fill="{SUN}" {THIN}/>'
            + label(40, 30, han, 22, INK, SUN, 0, FONT_ZH) + label(40, 50, latin, 16, INK, SUN, 0))


def cable(cut):
    if cut:
        return (f'<path d="M20 0 Q40 60 24 100" fill="none" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>'
                f'<path d="M30 160 Q16 200 40 240" fill="none" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>'
                f'<path d="M24 100 l-8 8 M24 100 l8 8 M30 160 l-8 -8 M30 160 l8 -8" stroke="{SUN}" stroke-width="4"/>')
    return (f'<path d="M20 0 Q40 60 24 120 Q10 180 40 240" fill="none" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>'
            f'<path d="M20 0 Q40 60 24 120 Q10 180 40 240" fill="none" stroke="#5a4a60" stroke-width="5" stroke-linecap="round"/>')


def cutters_small():
    return (f'<path d="M34 50 L16 90 M56 50 L74 90" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>'
            f'<path d="M34 50 L16 90 M56 50 L74 90" stroke="{RED}" stroke-width="8" stroke-linecap="round"/>'
            f'<path d="M36 52 Q30 20 44 6 Q48 26 50 40 Z M54 52 Q60 20 46 6 Q42 26 40 40 Z" fill="{STEEL}" {THIN}/>')


def l27():
    bg = (sky_and_ground("#9fd4ec", "#e6f3ee", "#a9cf8f", -1.6)
          + f'<rect x="0" y="{px(0, 3.0)[1]}" width="{px(-0.2, 0)[0]}" height="{px(0, -1.6)[1] - px(0, 3.0)[1]}" fill="#e8c8a0"/>'  # the house wall
          + f'<path d="M0 {px(0, 3.0)[1]} L{px(-1.4, 0)[0]} {px(0, 4.2)[1]} L{px(-0.1, 0)[0]} {px(0, 3.0)[1]} Z" fill="#b86a50"/>')
    window_ = (f'<rect x="6" y="6" width="228" height="208" rx="10" fill="#fff2d8" {S}/><rect x="22" y="22" width="196" height="176" fill="#cfe9f4" {THIN}/>'
               f'<path d="M6 6 L40 40 V180 L6 214 Z M234 6 L200 40 V180 L234 214 Z" fill="{BLUE}" {THIN}/>')
    sprites = {
        "l27_speaker": (160, 340, speaker_pole()),
        "l27_glyph_la": (120, 120, glyph("LA", "喇")),
        "l27_glyph_ba": (120, 120, glyph("BA", "叭")),
        "l27_window": (240, 220, window_),
        "l27_baby_sleep": (170, 170, baby("sleep")),
        "l27_baby_stir": (170, 170, baby("stir")),
        "l27_baby_cry": (170, 170, baby("cry")),
        "l27_cable": (60, 250, cable(False)),
        "l27_cable_cut": (60, 250, cable(True)),
        "l27_toolbox": (240, 146, toolbox(False, LEAF)),
        "l27_toolbox_open": (240, 146, toolbox(True, LEAF)),
        "l27_label_la": (80, 60, dial_label("LA", "喇")),
        "l27_label_ba": (80, 60, dial_label("BA", "叭")),
        "l27_cutters": (90, 96, cutters_small()),
    }
    for d in range(10):
        sprites[f"dial_{d}"] = (80, 80, dial(d))
    return {
        "bg": [bg],
        "layout": [(1, "l27_speaker", 1.8, 2.4), (1, "l27_window", -1.6, 1.0), (1, "l27_baby_sleep", -1.6, 0.9), (1, "l27_cable", 2.0, 0.2),
                   (1, "l27_toolbox", -0.6, -2.4), (1, "dial_0", -1.2, -2.5), (1, "dial_0", -0.6, -2.5), (1, "dial_0", 0, -2.5),
                   (1, "l27_label_la", -1.2, -1.9), (1, "l27_glyph_la", 1.0, 2.6)],
        "sprites": sprites,
    }


# ---------------------------------------------------------------- L28

def tally(n):
    return (f'<rect x="6" y="6" width="168" height="128" rx="10" fill="#3a4a3a" stroke="{BROWN}" stroke-width="8"/>'
            + "".join(f'<path d="M{40 + i * 34} 30 V110" stroke="{WHITE}" stroke-width="8" stroke-linecap="round"/>' for i in range(n)))


def l28():
    bg = (sky_and_ground("#f2c8a0", "#fbe8d0", "#b4d68f", -2.0)
          + f'<rect x="0" y="{px(0, 3.6)[1]}" width="{BG_W}" height="{px(0, -2.0)[1] - px(0, 3.6)[1]}" fill="#e8d4b8"/>'
          + f'<rect x="{px(-0.8, 0)[0]}" y="{px(0, -2.0)[1]}" width="160" height="40" fill="#c9b59a"/>'
          + window(2.4, 1.6, 140, 160, "#f8e0a8", "#fff6e6"))
    heart = f'<path d="M60 100 C30 76 10 56 20 36 C30 16 54 20 60 38 C66 20 90 16 100 36 C110 56 90 76 60 100 Z" fill="none" stroke="{WHITE}" stroke-width="7" stroke-linejoin="round"/>'
    note = (f'<rect x="10" y="10" width="340" height="240" rx="8" fill="{PAPER}" {S}/>'
            f'<path d="M150 10 L180 -6 L210 10" fill="none" {THIN}/><circle cx="180" cy="16" r="6" fill="{RED}"/>'
            + label(180, 110, "Come back", 44, INK, PAPER, 0) + label(180, 164, "later", 44, INK, PAPER, 0)
            + f'<path d="M180 228 C160 212 148 200 154 188 C160 176 176 178 180 190 C184 178 200 176 206 188 C212 200 200 212 180 228 Z" fill="{RED}" {THIN}/>')
    girl = person("#f3d2b3", "#c0602a", ROSE, "happy", w=200, h=260, hair_bun=True)
    return {
        "bg": [bg],
        "layout": [(1, "l28_door", 0, 0.4), (1, "l28_tally2", -1.8, 1.8), (1, "l28_label", -1.8, 2.6), (1, "l28_heart", 0, 1.4)],
        "sprites": {
            "l28_door": (240, 380, door(240, 380, "#b04a4a")),
            "l28_door_open": (240, 380, door_open(240, 380, "#b04a4a", "#f8e0a8")),
            "l28_board": (180, 140, tally(0)),
            "l28_tally0": (180, 140, tally(1)),
            "l28_tally1": (180, 140, tally(2)),
            "l28_tally2": (180, 140, tally(3)),
            "l28_label": (200, 60, f'<rect x="4" y="4" width="192" height="52" rx="10" fill="{PAPER}" {THIN}/>' + label(100, 42, "KNOCKS", 32, INK, PAPER, 0)),
            "l28_heart": (120, 110, heart),
            "l28_girl": (200, 260, girl),
            "l28_note": (360, 260, note),
        },
    }


# ---------------------------------------------------------------- L29

def monkey(pose="idle"):
    arms = {"idle": "M50 130 Q30 160 44 190 M150 130 Q170 160 156 190",
            "run": "M50 130 Q20 120 10 90 M150 130 Q180 150 190 180",
            "laugh": "M50 130 Q24 110 40 80 M150 130 Q176 110 160 80",
            "trapped": "M50 150 Q20 170 10 190 M150 150 Q180 170 190 190"}[pose]
    mouth = (f'<path d="M84 98 Q100 120 116 98 Z" fill="{RED}" {THIN}/>' if pose in ("laugh", "run") else
             f'<path d="M86 102 Q100 110 114 102" fill="none" {THIN}/>')
    eyes = (f'<path d="M80 72 l10 6 l-10 6 M120 72 l-10 6 l10 6" fill="none" {THIN}/>' if pose == "trapped" else
            f'<circle cx="86" cy="76" r="6" fill="{INK}"/><circle cx="114" cy="76" r="6" fill="{INK}"/>')
    return (f'<path d="M150 200 Q200 200 196 150 Q192 120 176 130" fill="none" stroke="{INK}" stroke-width="14" stroke-linecap="round"/>'
            f'<path d="M150 200 Q200 200 196 150 Q192 120 176 130" fill="none" stroke="{BROWN}" stroke-width="7" stroke-linecap="round"/>'
            f'<path d="{arms}" fill="none" stroke="{INK}" stroke-width="22" stroke-linecap="round"/>'
            f'<path d="{arms}" fill="none" stroke="{BROWN}" stroke-width="13" stroke-linecap="round"/>'
            f'<ellipse cx="100" cy="170" rx="52" ry="50" fill="{BROWN}" {S}/><ellipse cx="100" cy="178" rx="30" ry="32" fill="{WOOD}"/>'
            f'<circle cx="52" cy="76" r="18" fill="{WOOD}" {S}/><circle cx="148" cy="76" r="18" fill="{WOOD}" {S}/>'
            f'<circle cx="100" cy="80" r="50" fill="{BROWN}" {S}/>'
            f'<path d="M66 80 Q66 56 100 60 Q134 56 134 80 Q134 118 100 118 Q66 118 66 80 Z" fill="{WOOD}" {THIN}/>' + eyes + mouth)


def plate(apple=False):
    out = f'<ellipse cx="90" cy="50" rx="84" ry="24" fill="{WHITE}" {S}/><ellipse cx="90" cy="46" rx="56" ry="13" fill="none" stroke="{CREAM}" stroke-width="5"/>'
    if apple:
        out += f'<g transform="translate(50 -16)">{ground_apple()}</g>'
    return out


def boulder():
    return (f'<path d="M20 120 Q0 60 50 30 Q100 0 150 30 Q200 70 180 130 Q160 180 100 180 Q40 180 20 120 Z" fill="{STONE}" {S}/>'
            f'<path d="M60 60 Q80 50 100 60 M120 120 Q140 110 150 126" fill="none" stroke="{STEEL}" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="M70 20 L100 4 L130 20" fill="none" stroke="{WOOD}" stroke-width="10"/>')


def drum():
    return (f'<ellipse cx="80" cy="140" rx="70" ry="20" fill="{RED}" {S}/>'
            f'<path d="M10 50 V140 Q80 170 150 140 V50 Z" fill="{RED}" {S}/>'
            + "".join(f'<path d="M{20 + i * 30} 60 L{40 + i * 30} 140" stroke="{SUN}" stroke-width="5"/>' for i in range(5))
            + f'<ellipse cx="80" cy="50" rx="70" ry="20" fill="{CREAM}" {S}/>'
            f'<path d="M120 30 L160 0" stroke="{INK}" stroke-width="10" stroke-linecap="round"/><circle cx="160" cy="0" r="10" fill="{WOOD}" {THIN}/>')


def clock_face(n):
    return (f'<circle cx="70" cy="70" r="62" fill="{PAPER}" {S}/><rect x="60" y="0" width="20" height="14" fill="{STEEL}" {THIN}/>'
            + label(70, 92, str(n), 60, RED if n <= 5 else INK, PAPER, 0))


def l29():
    bg = (sky_and_ground("#9fd4ec", "#e6f3ee", "#c8b88a", -2.2)
          + "".join(f'<rect x="{x}" y="{px(0, -2.2)[1] - 300}" width="26" height="300" fill="#6a8a4a"/>' for x in (40, BG_W - 70))
          + "".join(f'<circle cx="{x}" cy="{px(0, -2.2)[1] - 300}" r="110" fill="#5f9a4c"/>' for x in (40, BG_W - 60))
          + f'<rect x="0" y="{px(0, 4.5)[1]}" width="{BG_W}" height="30" fill="#8a6a44"/>')  # the beam the rope hangs from
    rope = f'<path d="M20 0 V100" stroke="{INK}" stroke-width="14"/><path d="M20 0 V100" stroke="{WOOD}" stroke-width="7" stroke-dasharray="8 6"/>'
    sprites = {
        "l29_monkey": (210, 230, monkey("idle")),
        "l29_monkey_run": (210, 230, monkey("run")),
        "l29_monkey_laugh": (210, 230, monkey("laugh")),
        "l29_monkey_trapped": (210, 230, monkey("trapped")),
        "l29_plate": (180, 80, plate()),
        "l29_plate_apple": (180, 80, plate(True)),
        "l29_apple": (80, 80, ground_apple()),
        "l29_boulder": (200, 190, boulder()),
        "l29_rope": (40, 100, rope),
        "l29_drum": (130, 130, f'<g transform="scale(0.76)">{drum()}</g>'),
    }
    for n in range(18):
        sprites[f"l29_num_{n}"] = (140, 140, clock_face(n))
    return {
        "bg": [bg],
        "layout": [(1, "l29_rope", 0, 4.2), (1, "l29_boulder", 0, 3.2), (1, "l29_num_17", -1.8, 3.4), (1, "l29_monkey", 1.6, -1.6),
                   (1, "l29_plate", 0, -2.0), (1, "l29_apple", -2.2, -2.4), (1, "l29_drum", 2.6, -0.4), (1, "l29_drum", -2.6, -0.4)],
        "sprites": sprites,
    }


# ---------------------------------------------------------------- L30

def jukebox(lit):
    glow = SUN if lit else shade(SUN, 0.6)
    return (f'<path d="M10 400 V120 Q10 10 130 10 Q250 10 250 120 V400 Z" fill="{VIOLET}" {S}/>'
            f'<path d="M40 200 V130 Q40 40 130 40 Q220 40 220 130 V200 Z" fill="{glow}" {S}/>'
            + "".join(f'<path d="M{70 + i * 30} 200 V{110 - abs(i - 2) * 10}" stroke="{ORANGE}" stroke-width="8"/>' for i in range(5))
            + f'<rect x="40" y="220" width="180" height="80" rx="10" fill="{INK}" {THIN}/>'
            f'<rect x="60" y="320" width="140" height="60" rx="8" fill="{shade(VIOLET, 0.7)}" {THIN}/>'
            f'<rect x="190" y="240" width="16" height="40" rx="4" fill="{SUN}" {THIN}/>'
            + ("".join(f'<path d="M{20 + i * 80} 10 l10 -10" stroke="{SUN}" stroke-width="5"/>' for i in range(3)) if lit else ""))


def sofa():
    return (f'<rect x="30" y="10" width="380" height="110" rx="30" fill="{BLUE}" {S}/>'
            f'<rect x="10" y="70" width="70" height="110" rx="24" fill="{shade(BLUE, 0.85)}" {S}/><rect x="360" y="70" width="70" height="110" rx="24" fill="{shade(BLUE, 0.85)}" {S}/>'
            f'<rect x="70" y="100" width="300" height="70" rx="16" fill="{SKY}" {S}/><path d="M220 100 V170" {S}/>'
            f'<rect x="40" y="176" width="24" height="24" fill="{BROWN}" {S}/><rect x="376" y="176" width="24" height="24" fill="{BROWN}" {S}/>')


def party_cake(lit):
    out = (f'<ellipse cx="130" cy="190" rx="124" ry="18" fill="{STONE}" {S}/>'
           f'<path d="M30 90 H230 V180 Q130 200 30 180 Z" fill="{ROSE}" {S}/>'
           f'<ellipse cx="130" cy="90" rx="100" ry="24" fill="{WHITE}" {S}/>'
           f'<path d="M30 110 Q50 130 70 112 Q90 130 110 112 Q130 130 150 112 Q170 130 190 112 Q210 130 230 110" fill="none" stroke="{WHITE}" stroke-width="8"/>')
    return out


def candles(lit, flames_only=False):
    out = ""
    for i in range(5):
        x = 30 + i * 40
        if not flames_only:
            out += f'<rect x="{x - 8}" y="30" width="16" height="50" rx="3" fill="{(SKY, SUN, LEAF, VIOLET, ORANGE)[i]}" {THIN}/><path d="M{x} 30 V20" stroke="{INK}" stroke-width="3"/>'
        if lit:
            out += f'<path d="M{x} 22 Q{x - 10} 10 {x} -4 Q{x + 10} 10 {x} 22 Z" fill="{SUN}" {THIN}/>'
    return f'<g transform="translate(0 12)">{out}</g>'


def disco():
    return (f'<path d="M80 0 V30" stroke="{INK}" stroke-width="4"/><circle cx="80" cy="90" r="60" fill="{STONE}" {S}/>'
            + "".join(f'<rect x="{30 + (i % 5) * 20}" y="{44 + (i // 5) * 20}" width="16" height="16" fill="{(WHITE, SKY, ROSE, SUN)[i % 4]}" opacity="0.8"/>' for i in range(25))
            + f'<circle cx="80" cy="90" r="60" fill="none" {S}/>')


def confetti():
    return "".join(f'<rect x="{(i * 53) % 480}" y="{(i * 97) % 360}" width="14" height="8" fill="{(RED, SUN, LEAF, SKY, ROSE, VIOLET)[i % 6]}" '
                   f'transform="rotate({(i * 37) % 180} {(i * 53) % 480} {(i * 97) % 360})"/>' for i in range(70))


def guests():
    return (f'<g transform="translate(0 60) scale(0.8)">{cat(False)}</g>'
            f'<g transform="translate(170 90) scale(0.9)">{pig()}</g>'
            f'<g transform="translate(300 70) scale(0.55)">{duck()}</g><g transform="translate(380 110) scale(0.5)">{duck(colour=SUN, small=True)}</g>'
            f'<g transform="translate(420 10) scale(0.75)">{monkey("laugh")}</g>')


def l30():
    bg1 = (room("#f2d8e0", "#b98a6a", -1.6, wallpaper="#e8c4d0")
           + "".join(f'<path d="M{x} 40 L{x + 30} 90 L{x + 60} 40" fill="{(RED, SUN, LEAF, SKY)[(x // 60) % 4]}"/>' for x in range(0, BG_W, 60))
           + window(-2.6, 2.6, 140, 160, "#232a48", "#fff6e6"))
    bg2 = (room("#f3e3c4", "#c9a27a", -1.2) + window(1.4, 2.6, 150, 170)
           + f'<rect x="{px(-3.6, 0)[0]}" y="{px(0, -0.6)[1]}" width="{BG_W - 140}" height="24" fill="#b88e64"/>')
    photo = (f'<rect x="6" y="6" width="468" height="348" rx="8" fill="{WHITE}" {S}/>'
             f'<rect x="26" y="26" width="428" height="268" fill="#f2d8e0"/>'
             f'<g transform="translate(36 60) scale(0.8)">{guests()}</g>'
             f'<g transform="translate(170 190) scale(0.6)">{party_cake(True)}</g><g transform="translate(188 170) scale(0.6)">{candles(True)}</g>'
             + f'<g transform="translate(26 26) scale(0.9 0.75)">{confetti()}</g>'
             + label(240, 336, "♥", 30, RED, WHITE, 0))
    return {
        "bg": [bg1, bg2],
        "layout": [(1, "l30_jukebox", 1.8, 0.4), (1, "l30_guests", -0.6, 0.8), (1, "l30_sofa", 0, -2.6), (1, "l30_cake", 0, -0.6),
                   (1, "l30_candles", 0, -0.1), (2, "l30_drawer", -1.2, -1.6)],
        "sprites": {
            "l30_jukebox": (260, 410, jukebox(False)),
            "l30_jukebox_on": (260, 410, jukebox(True)),
            "l30_sofa": (440, 210, sofa()),
            "l30_guests": (580, 260, guests()),
            "l30_disco": (160, 160, disco()),
            "l30_cake": (260, 210, party_cake(False)),
            "l30_candles": (220, 96, candles(False)),
            "l30_flames": (220, 96, candles(True, True)),
            "l30_confetti": (480, 360, confetti()),
            "l30_drawer": (220, 180, drawers(220, 180, WOOD)),
            "l30_drawer_open": (220, 180, drawers(220, 180, WOOD, True)),
            "l30_matches": (110, 80, f'<rect x="10" y="30" width="90" height="44" rx="6" fill="{RED}" {S}/><path d="M50 30 L96 4" stroke="{INK}" stroke-width="10" stroke-linecap="round"/><path d="M50 30 L96 4" stroke="{WOOD}" stroke-width="4" stroke-linecap="round"/><circle cx="98" cy="4" r="7" fill="{RED}" {THIN}/>'.replace("y=\"30\"", "y=\"30\"")),
            "l30_party_photo": (480, 360, photo),
        },
    }


LEVELS = {25: l25, 26: l26, 27: l27, 28: l28, 29: l29, 30: l30}

"""The bag items: one SVG body per IconUrl, drawn on a 160 x 160 square with the icon outline."""
import math

from style import *  # noqa: F401,F403  (the palette names are the vocabulary of the drawings)

S = stroke(OUTLINE_ICON)
T = stroke(4)  # inner detail lines
GLOSS = 'fill="url(#shine)"'


def photo_scene(clip=""):
    # the family photo's picture: sky, hill, sun and two smiling heads
    return (f'<g {clip}><rect x="34" y="40" width="92" height="70" fill="{SKY}"/>'
            f'<circle cx="108" cy="56" r="9" fill="{SUN}"/>'
            f'<path d="M34 98 Q70 76 126 94 L126 110 L34 110 Z" fill="{LEAF}"/>'
            f'<circle cx="62" cy="72" r="11" fill="{CREAM}" {T}/><path d="M50 104 Q62 84 74 104" fill="{RED}" {T}/>'
            f'<circle cx="96" cy="74" r="10" fill="{CREAM}" {T}/><path d="M85 104 Q96 86 107 104" fill="{BLUE}" {T}/></g>')


TORN = "M80 26 L72 40 L84 54 L74 68 L86 82 L76 96 L86 110 L78 124"

ITEMS = {
    "it_key_brass": (
        f'<circle cx="48" cy="80" r="30" fill="{SUN}" {S}/><circle cx="48" cy="80" r="11" fill="{PAPER}" {S}/>'
        f'<path d="M76 72 H138 V88 H128 V104 H116 V88 H106 V100 H94 V88 H76 Z" fill="{SUN}" {S}/>'
        f'<path d="M30 66 Q40 56 54 56" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round" opacity="0.7"/>'),
    "it_photo_l": (
        f'<path d="M22 26 H80 L72 40 L84 54 L74 68 L86 82 L76 96 L86 110 L78 134 H22 Z" fill="{WHITE}" {S}/>'
        f'<clipPath id="cl"><path d="M34 40 H74 L84 54 L74 68 L84 82 L74 96 L84 110 H34 Z"/></clipPath>'
        + photo_scene('clip-path="url(#cl)"')),
    "it_photo_r": (
        f'<path d="M80 26 H138 V134 H78 L86 110 L76 96 L86 82 L74 68 L84 54 L72 40 Z" fill="{WHITE}" {S}/>'
        f'<clipPath id="cr"><path d="M84 40 H126 V110 H84 L76 96 L86 82 L76 68 L86 54 Z"/></clipPath>'
        + photo_scene('clip-path="url(#cr)"')),
    "it_photo": (
        f'<rect x="22" y="26" width="116" height="108" rx="4" fill="{WHITE}" {S}/>'
        + photo_scene() + f'<rect x="34" y="40" width="92" height="70" fill="none" {T}/>'
        f'<path d="M80 112 L80 132" stroke="{STONE}" stroke-width="2" stroke-dasharray="4 4"/>'),
    "it_torch_empty": (
        f'<g transform="rotate(-35 80 80)"><rect x="30" y="62" width="78" height="36" rx="8" fill="{STEEL}" {S}/>'
        f'<path d="M108 56 H132 V104 H108 Z" fill="{STONE}" {S}/><rect x="114" y="64" width="12" height="32" rx="4" fill="{INK}"/>'
        f'<rect x="18" y="66" width="14" height="28" rx="3" fill="{INK}"/>'
        f'<rect x="60" y="70" width="16" height="8" rx="3" fill="{RED}" {T}/>'
        f'<rect x="34" y="66" width="70" height="10" rx="5" {GLOSS}/></g>'),
    "it_battery": (
        f'<rect x="48" y="40" width="64" height="100" rx="10" fill="{LEAF}" {S}/>'
        f'<rect x="66" y="24" width="28" height="16" rx="4" fill="{STONE}" {S}/>'
        f'<path d="M48 100 H112 V130 Q112 140 102 140 H58 Q48 140 48 130 Z" fill="{INK}"/>'
        f'<path d="M80 58 V82 M68 70 H92" stroke="{WHITE}" stroke-width="7" stroke-linecap="round"/>'
        f'<rect x="56" y="46" width="10" height="48" rx="5" {GLOSS}/>'),
    "it_torch": (
        f'<path d="M96 40 L156 4 L156 96 Z" fill="{SUN}" opacity="0.55"/>'
        f'<g transform="rotate(-35 80 80)"><rect x="30" y="62" width="78" height="36" rx="8" fill="{ORANGE}" {S}/>'
        f'<path d="M108 56 H132 V104 H108 Z" fill="{STONE}" {S}/><rect x="114" y="64" width="12" height="32" rx="4" fill="{SUN}"/>'
        f'<rect x="60" y="70" width="16" height="8" rx="3" fill="{RED}" {T}/>'
        f'<rect x="34" y="66" width="70" height="10" rx="5" {GLOSS}/></g>'),
    "it_apple": (
        f'<path d="M80 52 C60 36 22 44 26 84 C30 122 56 142 80 130 C104 142 130 122 134 84 C138 44 100 36 80 52 Z" fill="{RED}" {S}/>'
        f'<path d="M80 52 Q82 34 92 22" fill="none" stroke="{BROWN}" stroke-width="7" stroke-linecap="round"/>'
        f'<path d="M86 38 Q104 18 124 28 Q108 46 86 38 Z" fill="{LEAF}" {S}/>'
        f'<path d="M40 74 Q44 58 58 56" fill="none" stroke="#fff" stroke-width="7" stroke-linecap="round" opacity="0.6"/>'),
    "it_knob": (
        f'<circle cx="80" cy="84" r="52" fill="{STEEL}" {S}/><circle cx="80" cy="84" r="36" fill="{INK}"/>'
        f'<rect x="72" y="36" width="16" height="52" rx="8" fill="{PAPER}" {S}/>'
        f'<path d="M46 62 Q56 46 74 40" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round" opacity="0.5"/>'),
    "it_cheese": (
        f'<path d="M20 110 L120 40 L142 70 V122 H20 Z" fill="{SUN}" {S}/>'
        f'<path d="M20 110 H142" fill="none" {S}/>'
        f'<circle cx="62" cy="96" r="8" fill="{ORANGE}"/><circle cx="104" cy="78" r="10" fill="{ORANGE}"/>'
        f'<circle cx="112" cy="106" r="6" fill="{ORANGE}"/><circle cx="84" cy="112" r="5" fill="{ORANGE}"/>'),
    "it_box": (
        f'<path d="M24 64 L80 44 L136 64 V124 L80 144 L24 124 Z" fill="{WOOD}" {S}/>'
        f'<path d="M24 64 L80 84 L136 64 M80 84 V144" fill="none" {S}/>'
        f'<path d="M24 64 L8 42 L62 26 L80 44 M136 64 L152 42 L98 26 L80 44" fill="{CREAM}" {S}/>'
        f'<path d="M96 108 L120 100" stroke="{BROWN}" stroke-width="5" stroke-linecap="round"/>'),
    "it_egg": (
        f'<path d="M80 22 C112 22 132 72 130 100 C128 130 106 144 80 144 C54 144 32 130 30 100 C28 72 48 22 80 22 Z" fill="{PAPER}" {S}/>'
        f'<path d="M52 66 Q58 44 72 36" fill="none" stroke="#fff" stroke-width="8" stroke-linecap="round"/>'
        f'<circle cx="98" cy="100" r="5" fill="{CREAM}"/><circle cx="84" cy="118" r="4" fill="{CREAM}"/>'),
    "it_flour": (
        f'<path d="M36 50 Q80 40 124 50 L134 136 Q80 148 26 136 Z" fill="{CREAM}" {S}/>'
        f'<path d="M36 50 Q52 22 80 30 Q108 22 124 50" fill="{PAPER}" {S}/>'
        f'<path d="M80 74 V124 M80 84 L68 76 M80 84 L92 76 M80 98 L66 90 M80 98 L94 90 M80 112 L68 104 M80 112 L92 104" '
        f'fill="none" stroke="{WOOD}" stroke-width="5" stroke-linecap="round"/>'),
    "it_batter": (
        f'<path d="M100 18 L76 86" stroke="{STONE}" stroke-width="7" stroke-linecap="round"/>'
        f'<path d="M70 70 Q60 96 78 100 Q96 102 92 76" fill="none" stroke="{STEEL}" stroke-width="5"/>'
        f'<path d="M18 84 H142 Q138 140 80 140 Q22 140 18 84 Z" fill="{BLUE}" {S}/>'
        f'<ellipse cx="80" cy="84" rx="62" ry="14" fill="{SUN}" {S}/>'
        f'<path d="M44 82 Q60 76 74 84 Q92 92 112 82" fill="none" stroke="{ORANGE}" stroke-width="4"/>'),
    "it_peanuts": (
        f'<g transform="rotate(-30 60 84)"><path d="M60 34 C80 34 82 60 74 72 C84 84 82 124 60 124 C38 124 36 84 46 72 C38 60 40 34 60 34 Z" fill="{WOOD}" {S}/>'
        f'<path d="M50 52 H70 M46 98 H74" stroke="{BROWN}" stroke-width="4" stroke-linecap="round"/></g>'
        f'<g transform="rotate(25 108 88)"><path d="M108 40 C126 40 128 64 120 74 C130 86 128 122 108 122 C88 122 86 86 96 74 C88 64 90 40 108 40 Z" fill="{WOOD}" {S}/>'
        f'<path d="M98 58 H118 M96 100 H120" stroke="{BROWN}" stroke-width="4" stroke-linecap="round"/></g>'),
    "it_stick": (
        f'<path d="M24 136 L136 24" stroke="{INK}" stroke-width="22" stroke-linecap="round"/>'
        f'<path d="M24 136 L136 24" stroke="{BROWN}" stroke-width="10" stroke-linecap="round"/>'
        f'<path d="M84 76 L112 88" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>'
        f'<path d="M84 76 L112 88" stroke="{BROWN}" stroke-width="5" stroke-linecap="round"/>'
        f'<path d="M112 88 Q126 84 132 96 Q118 102 112 88 Z" fill="{LEAF}" {T}/>'),
    "it_line": (
        f'<rect x="30" y="36" width="100" height="20" rx="6" fill="{WOOD}" {S}/>'
        f'<rect x="30" y="112" width="100" height="20" rx="6" fill="{WOOD}" {S}/>'
        f'<rect x="42" y="56" width="76" height="56" fill="{SKY}" {S}/>'
        f'<path d="M42 66 H118 M42 76 H118 M42 86 H118 M42 96 H118 M42 106 H118" stroke="{BLUE}" stroke-width="3"/>'
        f'<path d="M118 92 Q146 100 142 140" fill="none" stroke="{BLUE}" stroke-width="4"/>'),
    "it_rod": (
        f'<path d="M26 140 L126 24" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>'
        f'<path d="M26 140 L126 24" stroke="{WOOD}" stroke-width="6" stroke-linecap="round"/>'
        f'<path d="M26 140 L52 110" stroke="{INK}" stroke-width="22" stroke-linecap="round"/>'
        f'<path d="M26 140 L52 110" stroke="{RED}" stroke-width="12" stroke-linecap="round"/>'
        f'<circle cx="58" cy="104" r="10" fill="{STONE}" {T}/>'
        f'<path d="M126 24 L128 104" fill="none" stroke="{BLUE}" stroke-width="3"/>'
        f'<path d="M128 104 V122 Q128 134 118 132 Q110 130 112 122" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'),
    "it_gear": (
        '<path d="' + "".join(
            f'{"M" if i == 0 else "L"}{80 + r * math.cos(math.radians(a)):.1f} '
            f'{80 + r * math.sin(math.radians(a)):.1f} '
            for i, (a, r) in enumerate((k * 11.25 + o, rr) for k in range(0, 32, 4) for o, rr in ((0, 62), (11.25, 62), (22.5, 46), (33.75, 46))))
        + f'Z" fill="{STEEL}" {S}/><circle cx="80" cy="80" r="16" fill="{PAPER}" {S}/>'
        f'<path d="M44 64 Q52 46 70 40" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round" opacity="0.5"/>'),
    "it_handle": (
        f'<rect x="58" y="20" width="44" height="88" rx="20" fill="{RED}" {S}/>'
        f'<rect x="54" y="104" width="52" height="18" rx="4" fill="{STONE}" {S}/>'
        f'<rect x="72" y="122" width="16" height="26" fill="{STEEL}" {S}/>'
        f'<rect x="66" y="30" width="10" height="64" rx="5" {GLOSS}/>'),
    "it_crank": (
        f'<path d="M40 120 V48 H120" fill="none" stroke="{INK}" stroke-width="22" stroke-linejoin="round" stroke-linecap="round"/>'
        f'<path d="M40 120 V48 H120" fill="none" stroke="{STEEL}" stroke-width="10" stroke-linejoin="round" stroke-linecap="round"/>'
        f'<rect x="108" y="28" width="30" height="62" rx="14" fill="{RED}" {S}/>'
        f'<circle cx="40" cy="122" r="22" fill="{STONE}" {S}/><circle cx="40" cy="122" r="8" fill="{INK}"/>'),
    "it_coin": (
        f'<circle cx="80" cy="80" r="58" fill="{SUN}" {S}/><circle cx="80" cy="80" r="42" fill="none" stroke="{ORANGE}" stroke-width="5"/>'
        f'<path d="M80 52 L88 72 L108 72 L92 86 L98 106 L80 94 L62 106 L68 86 L52 72 L72 72 Z" fill="{ORANGE}"/>'
        f'<path d="M40 60 Q50 40 72 32" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round" opacity="0.7"/>'),
    "it_fare": (
        f'<path d="M14 46 H146 V70 Q136 80 146 90 V114 H14 V90 Q24 80 14 70 Z" fill="{SKY}" {S}/>'
        f'<path d="M110 50 V110" stroke="{INK}" stroke-width="3" stroke-dasharray="6 5"/>'
        f'<rect x="30" y="60" width="64" height="32" rx="6" fill="{SUN}" {T}/>'
        f'<rect x="36" y="66" width="14" height="12" fill="{WHITE}"/><rect x="56" y="66" width="14" height="12" fill="{WHITE}"/>'
        f'<rect x="76" y="66" width="12" height="12" fill="{WHITE}"/>'
        f'<circle cx="44" cy="94" r="6" fill="{INK}"/><circle cx="80" cy="94" r="6" fill="{INK}"/>'
        f'<circle cx="128" cy="80" r="8" fill="{RED}"/>'),
    "it_map_piece": (
        f'<path d="M30 34 L70 30 L78 42 L128 36 L124 74 L134 84 L126 128 L80 124 L72 134 L32 128 L38 84 L26 74 Z" fill="{CREAM}" {S}/>'
        f'<path d="M44 110 Q66 78 86 90 T120 56" fill="none" stroke="{RED}" stroke-width="5" stroke-dasharray="9 7" stroke-linecap="round"/>'
        f'<path d="M50 54 L60 48 L68 58" fill="none" stroke="{BROWN}" stroke-width="4"/>'),
    "it_map": (
        f'<rect x="22" y="32" width="116" height="96" fill="{CREAM}" {S}/>'
        f'<rect x="12" y="24" width="18" height="112" rx="9" fill="{WOOD}" {S}/><rect x="130" y="24" width="18" height="112" rx="9" fill="{WOOD}" {S}/>'
        f'<path d="M38 110 Q58 70 80 88 T112 54" fill="none" stroke="{BROWN}" stroke-width="5" stroke-dasharray="9 7" stroke-linecap="round"/>'
        f'<path d="M104 42 L122 60 M122 42 L104 60" stroke="{RED}" stroke-width="8" stroke-linecap="round"/>'
        f'<path d="M80 80 L80 64" stroke="{INK}" stroke-width="0"/>'
        f'<circle cx="52" cy="56" r="10" fill="{LEAF}" {T}/>'),
    "it_shovel": (
        f'<g transform="rotate(35 80 80)"><rect x="72" y="10" width="16" height="84" fill="{WOOD}" {S}/>'
        f'<rect x="60" y="4" width="40" height="16" rx="8" fill="{RED}" {S}/>'
        f'<path d="M50 92 H110 V124 Q110 150 80 156 Q50 150 50 124 Z" fill="{STEEL}" {S}/>'
        f'<path d="M60 100 V128" stroke="#fff" stroke-width="5" stroke-linecap="round" opacity="0.5"/></g>'),
    "it_bread": (
        f'<path d="M20 112 Q14 60 56 52 Q80 36 104 52 Q146 60 140 112 Q140 126 124 126 H36 Q20 126 20 112 Z" fill="{WOOD}" {S}/>'
        f'<path d="M54 68 L64 96 M78 62 L86 94 M102 68 L108 96" stroke="{BROWN}" stroke-width="6" stroke-linecap="round"/>'
        f'<path d="M34 80 Q40 64 56 60" fill="none" stroke="{SUN}" stroke-width="6" stroke-linecap="round"/>'),
    "it_blanket": (
        f'<path d="M20 50 H140 V110 Q140 126 124 126 H36 Q20 126 20 110 Z" fill="{BLUE}" {S}/>'
        f'<path d="M20 72 H140 M20 96 H140" stroke="{SKY}" stroke-width="9"/>'
        f'<path d="M52 50 V126 M108 50 V126" stroke="{NAVY}" stroke-width="6" opacity="0.6"/>'
        f'<path d="M20 50 Q80 36 140 50" fill="{SKY}" {S}/>'
        f'<path d="M20 50 H140 V110 Q140 126 124 126 H36 Q20 126 20 110 Z" fill="none" {S}/>'),
    "it_sheep": (
        f'<rect x="36" y="112" width="88" height="12" rx="4" fill="{WOOD}" {S}/>'
        f'<circle cx="52" cy="132" r="12" fill="{RED}" {S}/><circle cx="108" cy="132" r="12" fill="{RED}" {S}/>'
        f'<path d="M40 96 Q26 84 40 70 Q40 48 62 52 Q74 36 92 48 Q114 44 114 66 Q130 80 114 96 Q110 112 90 108 Q76 118 62 108 Q42 112 40 96 Z" fill="{WHITE}" {S}/>'
        f'<ellipse cx="124" cy="64" rx="18" ry="22" fill="{INK}"/><circle cx="130" cy="60" r="4" fill="{WHITE}"/>'
        f'<path d="M60 108 V116 M96 108 V116" stroke="{INK}" stroke-width="7"/>'),
    "it_lamp": (
        f'<path d="M50 140 H110 L100 124 H60 Z" fill="{STEEL}" {S}/>'
        f'<path d="M80 124 V82 L104 60" fill="none" stroke="{INK}" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>'
        f'<path d="M80 124 V82 L104 60" fill="none" stroke="{STONE}" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>'
        f'<path d="M82 52 L120 20 L150 56 L112 82 Z" fill="{VIOLET}" {S}/>'
        f'<circle cx="117" cy="66" r="9" fill="{INK}"/><circle cx="117" cy="66" r="4" fill="{STONE}"/>'),
    "it_uv_bulb": (
        f'<path d="M80 20 C112 20 126 46 118 70 C112 86 100 92 100 106 H60 C60 92 48 86 42 70 C34 46 48 20 80 20 Z" fill="{VIOLET}" {S}/>'
        f'<rect x="58" y="106" width="44" height="30" rx="4" fill="{STONE}" {S}/>'
        f'<path d="M58 116 H102 M58 126 H102" stroke="{INK}" stroke-width="3"/>'
        f'<path d="M68 136 H92 L84 146 H76 Z" fill="{INK}"/>'
        f'<path d="M68 88 Q80 60 92 88" fill="none" stroke="{ROSE}" stroke-width="4"/>'
        f'<path d="M56 48 Q60 36 72 32" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round" opacity="0.6"/>'),
    "it_uv_lamp": (
        f'<path d="M116 74 L66 146 L148 146 L148 100 Z" fill="{VIOLET}" opacity="0.45"/>'
        f'<path d="M14 140 H74 L64 124 H24 Z" fill="{STEEL}" {S}/>'
        f'<path d="M44 124 V82 L68 60" fill="none" stroke="{INK}" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>'
        f'<path d="M44 124 V82 L68 60" fill="none" stroke="{STONE}" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>'
        f'<path d="M72 46 L110 14 L140 50 L102 76 Z" fill="{VIOLET}" {S}/>'
        f'<circle cx="110" cy="64" r="12" fill="{ROSE}" {T}/>'),
    "it_candle": (
        f'<ellipse cx="80" cy="138" rx="44" ry="10" fill="{SUN}" {S}/>'
        f'<rect x="58" y="50" width="44" height="88" rx="6" fill="{PAPER}" {S}/>'
        f'<path d="M58 62 Q70 72 76 62 Q84 80 90 62 Q96 70 102 62" fill="none" stroke="{CREAM}" stroke-width="5"/>'
        f'<path d="M80 50 V30" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
        f'<rect x="64" y="60" width="8" height="66" rx="4" {GLOSS}/>'),
    "it_matches": (
        f'<rect x="16" y="70" width="106" height="66" rx="6" fill="{RED}" {S}/>'
        f'<rect x="16" y="70" width="106" height="16" fill="{INK}" opacity="0.35"/>'
        f'<path d="M40 104 L60 92 L80 110 L100 98" fill="none" stroke="{SUN}" stroke-width="6" stroke-linecap="round"/>'
        f'<path d="M70 66 L132 18" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>'
        f'<path d="M70 66 L132 18" stroke="{WOOD}" stroke-width="5" stroke-linecap="round"/>'
        f'<ellipse cx="134" cy="16" rx="10" ry="12" fill="{RED}" {T} transform="rotate(-38 134 16)"/>'),
    "it_page": (
        f'<path d="M32 20 H112 L130 38 V136 L118 130 L104 140 L90 130 L76 140 L62 130 L48 140 L32 132 Z" fill="{PAPER}" {S}/>'
        f'<path d="M112 20 V38 H130" fill="{CREAM}" {S}/>'
        f'<path d="M46 54 H110 M46 72 H114 M46 90 H100 M46 108 H110" stroke="{STONE}" stroke-width="6" stroke-linecap="round"/>'
        f'<circle cx="104" cy="92" r="8" fill="{BLUE}"/>'),
    "it_manual": (
        f'<path d="M18 28 Q50 18 80 30 Q110 18 142 28 V136 Q110 126 80 138 Q50 126 18 136 Z" fill="{PAPER}" {S}/>'
        f'<path d="M80 30 V138" fill="none" {T}/>'
        f'<g font-family="{FONT}" font-weight="bold" text-anchor="middle">'
        f'<text x="49" y="60" font-size="19" fill="{INK}">CUT</text>'
        f'<text x="49" y="84" font-size="19" fill="{INK}">THE</text>'
        f'<text x="111" y="66" font-size="20" fill="{BLUE}">BLUE</text>'
        f'<text x="111" y="92" font-size="19" fill="{INK}">WIRE</text></g>'
        f'<path d="M30 108 Q50 96 68 112" fill="none" stroke="{BLUE}" stroke-width="6" stroke-linecap="round"/>'
        f'<path d="M92 110 Q112 98 130 112" fill="none" stroke="{BLUE}" stroke-width="6" stroke-linecap="round"/>'),
    "it_cutters": (
        f'<path d="M62 84 L30 140" stroke="{INK}" stroke-width="24" stroke-linecap="round"/>'
        f'<path d="M62 84 L30 140" stroke="{RED}" stroke-width="13" stroke-linecap="round"/>'
        f'<path d="M98 84 L130 140" stroke="{INK}" stroke-width="24" stroke-linecap="round"/>'
        f'<path d="M98 84 L130 140" stroke="{RED}" stroke-width="13" stroke-linecap="round"/>'
        f'<path d="M64 86 Q56 40 78 16 Q82 50 88 70 Z" fill="{STEEL}" {S}/>'
        f'<path d="M96 86 Q104 40 82 16 Q78 50 72 70 Z" fill="{STONE}" {S}/>'
        f'<circle cx="80" cy="80" r="9" fill="{SUN}" {T}/>'),
    "it_token": (
        f'<circle cx="80" cy="80" r="58" fill="{STONE}" {S}/>'
        f'<circle cx="80" cy="80" r="44" fill="{VIOLET}" {T}/>'
        f'<path d="M80 48 V112 M48 80 H112" stroke="{PAPER}" stroke-width="12" stroke-linecap="round"/>'
        f'<circle cx="80" cy="80" r="10" fill="{STONE}" {T}/>'),
    "it_ticket": (
        f'<g transform="rotate(-12 80 80)"><path d="M16 50 H144 V70 A10 10 0 0 0 144 90 V110 H16 V90 A10 10 0 0 0 16 70 Z" fill="{ORANGE}" {S}/>'
        f'<rect x="32" y="60" width="96" height="40" rx="4" fill="none" stroke="{SUN}" stroke-width="4" stroke-dasharray="8 5"/>'
        f'<path d="M80 62 L86 76 L100 76 L89 85 L93 98 L80 90 L67 98 L71 85 L60 76 L74 76 Z" fill="{SUN}" {T}/></g>'),
    "it_glue": (
        f'<g transform="rotate(20 80 80)"><rect x="56" y="54" width="48" height="92" rx="8" fill="{WHITE}" {S}/>'
        f'<rect x="56" y="86" width="48" height="34" fill="{SKY}"/>'
        f'<rect x="56" y="54" width="48" height="92" rx="8" fill="none" {S}/>'
        f'<rect x="60" y="14" width="40" height="44" rx="8" fill="{VIOLET}" {S}/>'
        f'<path d="M70 94 Q80 106 90 94" fill="none" stroke="{NAVY}" stroke-width="4"/></g>'),
    "it_coal": (
        f'<path d="M30 96 L46 50 L84 34 L124 52 L136 100 L110 132 L56 134 Z" fill="{INK}" stroke="#1e1622" stroke-width="6" stroke-linejoin="round"/>'
        f'<path d="M46 50 L74 80 L84 34 M74 80 L124 52 M74 80 L56 134 M74 80 L136 100" fill="none" stroke="#5a4a60" stroke-width="4"/>'
        f'<path d="M52 60 L62 52" stroke="#8a7a90" stroke-width="6" stroke-linecap="round"/>'),
    "it_carrot": (
        f'<path d="M104 44 Q126 60 114 76 L36 146 Q26 150 28 138 L86 52 Q96 38 104 44 Z" fill="{ORANGE}" {S}/>'
        f'<path d="M66 88 L78 96 M52 110 L62 116 M84 64 L96 72" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
        f'<path d="M108 46 Q110 20 128 12 Q124 34 112 50 Q134 36 150 44 Q132 56 114 56 Z" fill="{LEAF}" {S}/>'),
    "it_snow_face": (
        f'<circle cx="80" cy="80" r="62" fill="{WHITE}" {S}/>'
        f'<circle cx="56" cy="64" r="10" fill="{INK}"/><circle cx="104" cy="64" r="10" fill="{INK}"/>'
        f'<path d="M78 78 L122 92 L78 98 Z" fill="{ORANGE}" {T}/>'
        f'<circle cx="52" cy="110" r="5" fill="{INK}"/><circle cx="66" cy="118" r="5" fill="{INK}"/>'
        f'<circle cx="82" cy="120" r="5" fill="{INK}"/><circle cx="98" cy="116" r="5" fill="{INK}"/>'),
}


def icon_svg(name):
    return svg(ICON, ICON, ITEMS[name])

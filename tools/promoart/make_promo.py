#!/usr/bin/env python3
"""Draws the promotion content of the local publisher services: one icon per made-up game of the
publisher and the two banner backgrounds, as SVG (content/promo/art) and PNG (content/promo/images),
plus the three JSON answers. Run again after changing a drawing; the PNGs are committed so the
services need no converter at run time."""
import json, pathlib, subprocess

ROOT = pathlib.Path(__file__).resolve().parents[2] / "content" / "promo"
INK = "#5B3A29"

def tile(bg, body):
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <rect x="6" y="6" width="244" height="244" rx="48" fill="{bg}" stroke="{INK}" stroke-width="6"/>
  <path d="M 30 64 Q 40 26 92 24 L 60 24 Q 30 24 30 60 Z" fill="#fff" opacity="0.35"/>
  <ellipse cx="128" cy="214" rx="74" ry="12" fill="#000" opacity="0.16"/>
  <g stroke="{INK}" stroke-width="6" stroke-linejoin="round" stroke-linecap="round">
{body}
  </g>
</svg>
'''

DRAWINGS = {
  "cupcake": ("#FFD9E6", '''    <path d="M 78 130 L 92 206 L 164 206 L 178 130 Z" fill="#8FD3FF"/>
    <path d="M 100 132 L 106 204 M 128 132 L 128 204 M 156 132 L 150 204" fill="none" stroke-width="4"/>
    <path d="M 70 134 C 60 104 90 84 106 92 C 110 66 150 62 156 90 C 178 84 198 108 186 134 Z" fill="#FF8FB1"/>
    <circle cx="128" cy="66" r="14" fill="#FF5E8E"/>'''),
  "pizza": ("#FFE9C7", '''    <path d="M 128 212 L 48 74 Q 128 34 208 74 Z" fill="#FFD66B"/>
    <path d="M 48 74 Q 128 34 208 74 L 198 92 Q 128 56 58 92 Z" fill="#E8A55A"/>
    <circle cx="112" cy="110" r="14" fill="#FF5E8E"/><circle cx="150" cy="124" r="13" fill="#FF5E8E"/>
    <circle cx="128" cy="164" r="12" fill="#FF5E8E"/>
    <path d="M 96 140 l 10 6 M 160 96 l 8 8" fill="none" stroke="#7ED957" stroke-width="8"/>'''),
  "icecream": ("#C7E9FF", '''    <path d="M 94 120 L 128 214 L 162 120 Z" fill="#E8A55A"/>
    <path d="M 106 134 L 150 134 M 114 156 L 144 156" fill="none" stroke-width="4"/>
    <circle cx="106" cy="112" r="28" fill="#9BE3C9"/><circle cx="150" cy="112" r="28" fill="#FF8FB1"/>
    <circle cx="128" cy="78" r="30" fill="#FFF1D6"/>
    <circle cx="128" cy="44" r="10" fill="#FF5E8E"/>'''),
  "pancakes": ("#FFF1D6", '''    <ellipse cx="128" cy="186" rx="86" ry="20" fill="#FFFFFF"/>
    <rect x="62" y="150" width="132" height="28" rx="14" fill="#E8A55A"/>
    <rect x="58" y="124" width="140" height="28" rx="14" fill="#F7D9A8"/>
    <rect x="64" y="98" width="128" height="28" rx="14" fill="#E8A55A"/>
    <path d="M 78 100 Q 128 80 178 100 L 176 118 Q 168 132 160 116 Q 140 128 128 112 Q 100 128 90 114 Z" fill="#C97B35"/>
    <rect x="112" y="76" width="32" height="22" rx="6" fill="#FFD66B"/>'''),
  "cookie": ("#D8F5EA", '''    <circle cx="128" cy="130" r="76" fill="#F7D9A8"/>
    <circle cx="100" cy="104" r="10" fill="#7B4B2A"/><circle cx="152" cy="100" r="9" fill="#7B4B2A"/>
    <circle cx="128" cy="140" r="11" fill="#7B4B2A"/><circle cx="92" cy="156" r="9" fill="#7B4B2A"/>
    <circle cx="164" cy="160" r="10" fill="#7B4B2A"/>'''),
  "smoothie": ("#EADFFF", '''    <path d="M 80 88 L 96 208 L 160 208 L 176 88 Z" fill="#FF8FB1"/>
    <path d="M 84 118 L 172 118" fill="none" stroke-width="4"/>
    <path d="M 140 88 L 164 30 L 180 34" fill="none" stroke="#8FD3FF" stroke-width="12"/>
    <path d="M 140 88 L 164 30 L 180 34" fill="none" stroke-width="4"/>
    <circle cx="88" cy="86" r="18" fill="#FFD66B"/>'''),
  "jelly": ("#FFE0C2", '''    <path d="M 70 190 L 80 110 Q 84 84 110 84 L 146 84 Q 172 84 176 110 L 186 190 Z" fill="#FF5E8E"/>
    <path d="M 100 110 L 96 170" fill="none" stroke="#fff" stroke-width="10" opacity="0.5"/>
    <ellipse cx="128" cy="192" rx="70" ry="14" fill="#FFF1D6"/>
    <circle cx="128" cy="70" r="16" fill="#FF5E8E"/>
    <path d="M 128 56 Q 134 36 150 32" fill="none" stroke="#7ED957"/>'''),
  "sushi": ("#CFEFFF", '''    <rect x="52" y="118" width="72" height="72" rx="20" fill="#5B3A29"/>
    <circle cx="88" cy="154" r="24" fill="#FFFFFF" stroke-width="4"/><circle cx="88" cy="154" r="10" fill="#FFA552" stroke-width="3"/>
    <rect x="134" y="130" width="76" height="50" rx="22" fill="#FFFFFF"/>
    <path d="M 130 132 Q 172 100 214 132 Q 172 146 130 132 Z" fill="#FFA552"/>'''),
  "candy": ("#FFF6B8", '''    <path d="M 62 128 L 30 100 L 30 156 Z" fill="#C7A6FF"/>
    <path d="M 194 128 L 226 100 L 226 156 Z" fill="#C7A6FF"/>
    <circle cx="128" cy="128" r="64" fill="#FF8FB1"/>
    <path d="M 86 96 Q 128 128 102 178 M 128 66 Q 170 110 150 188" fill="none" stroke="#fff" stroke-width="10"/>'''),
  "bubbletea": ("#FFE3EE", '''    <path d="M 78 84 L 94 210 L 162 210 L 178 84 Z" fill="#F7D9A8"/>
    <ellipse cx="128" cy="84" rx="54" ry="14" fill="#FFF1D6"/>
    <circle cx="108" cy="188" r="8" fill="#5B3A29" stroke-width="2"/><circle cx="130" cy="194" r="8" fill="#5B3A29" stroke-width="2"/>
    <circle cx="150" cy="186" r="8" fill="#5B3A29" stroke-width="2"/><circle cx="120" cy="172" r="8" fill="#5B3A29" stroke-width="2"/>
    <path d="M 140 84 L 156 26" fill="none" stroke="#FF5E8E" stroke-width="14"/>'''),
  "popcorn": ("#DDF5FF", '''    <path d="M 76 110 L 92 210 L 164 210 L 180 110 Z" fill="#FFFFFF"/>
    <path d="M 100 110 L 110 210 M 156 110 L 146 210" fill="none" stroke="#FF5E8E" stroke-width="14"/>
    <circle cx="92" cy="100" r="20" fill="#FFF1D6"/><circle cx="128" cy="88" r="24" fill="#FFD66B"/>
    <circle cx="164" cy="100" r="20" fill="#FFF1D6"/><circle cx="110" cy="70" r="18" fill="#FFF1D6"/>
    <circle cx="148" cy="66" r="18" fill="#FFF1D6"/>'''),
  "waffle": ("#E1F7D5", '''    <rect x="56" y="62" width="144" height="144" rx="30" fill="#E8A55A"/>
    <path d="M 92 66 L 92 202 M 128 64 L 128 204 M 164 66 L 164 202 M 60 98 L 196 98 M 58 134 L 198 134 M 60 170 L 196 170"
          fill="none" stroke="#C97B35" stroke-width="6"/>
    <rect x="106" y="106" width="44" height="32" rx="8" fill="#FFD66B"/>
    <path d="M 70 72 Q 128 52 186 72 L 184 92 Q 170 104 160 88 Q 140 100 128 86 Q 104 102 94 88 Q 80 100 72 90 Z" fill="#C97B35"/>'''),
}

GAMES = [  # key, title, featured
  ("cupcake", "Cupcake Corner", 1), ("pizza", "Tiny Pizza Oven", 0), ("icecream", "Scoop Parade", 1),
  ("pancakes", "Pancake Morning", 0), ("cookie", "Cookie Crumb Café", 0), ("smoothie", "Smoothie Splash", 1),
  ("jelly", "Wobbly Jelly Party", 0), ("sushi", "Little Rice Rolls", 0), ("candy", "Sweet Swirl Factory", 0),
  ("bubbletea", "Pearl Tea Stand", 1), ("popcorn", "Popcorn Picnic", 0), ("waffle", "Waffle Wagon", 0),
]

def banner(w, h):
    stripes = "".join(
        f'<rect x="{i * 60}" y="0" width="30" height="{h}" fill="#FFFFFF" opacity="0.18"/>' for i in range(w // 60 + 1))
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">
  <clipPath id="inside"><rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="33"/></clipPath>
  <rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="36" fill="#FFD66B"/>
  <g clip-path="url(#inside)">{stripes}</g>
  <rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="36" fill="none" stroke="{INK}" stroke-width="6"/>
  <rect x="18" y="18" width="{w - 36}" height="{h - 36}" rx="26" fill="#FFF1D6" opacity="0.55"/>
{more_sign(w, h)}
</svg>
'''

def more_sign(w, h):
    # A slot keeps its icons 64 units from its leading edge (the left of a wide slot, the top of a tall one):
    # that band carries the game's sign for more games, so the icons' offset reads as meant.
    cx, cy = (35, h / 2) if w > h else (w / 2, 35)
    colours = ["#FF8FB1", "#FFD66B", "#9BE3C9", "#8FD3FF"]
    return "\n".join(
        f'  <rect x="{cx - 21 + (i % 2) * 23}" y="{cy - 21 + (i // 2) * 23}" width="19" height="19" rx="6" '
        f'fill="{c}" stroke="{INK}" stroke-width="3"/>' for i, c in enumerate(colours))

def png(svg_path, png_path):
    subprocess.run(["rsvg-convert", "-o", str(png_path), str(svg_path)], check=True)

def main():
    art, images = ROOT / "art", ROOT / "images"
    art.mkdir(parents=True, exist_ok=True); images.mkdir(parents=True, exist_ok=True)
    for name, (bg, body) in DRAWINGS.items():
        (art / f"{name}.svg").write_text(tile(bg, body))
        png(art / f"{name}.svg", images / f"{name}.png")
    for name, (w, h) in {"banner_h": (780, 300), "banner_v": (300, 780)}.items():
        (art / f"{name}.svg").write_text(banner(w, h))
        png(art / f"{name}.svg", images / f"{name}.png")

    more = {"total": len(GAMES), "games": [
        {"campaign_id": 40 + i, "id_game": 700 + i, "title": title,
         "icon_url": "{{BASE}}images/uploads/" + key + ".png", "icon_last_update": "20261201",
         "market_url": f"market://details?id=com.frybloom.friends.{key}", "priority": len(GAMES) - i,
         "featured": featured} for i, (key, title, featured) in enumerate(GAMES)]}
    def campaign(picks):
        return {"total": len(picks), "games": [
            {"game_id": 700 + i, "icon": GAMES[i][0] + ".png", "campaign_id": 40 + i,
             "market_url": f"market://details?id=com.frybloom.friends.{GAMES[i][0]}", "name": GAMES[i][1]}
            for i in picks]}
    auth = {"success": True, "master_id": 9017, "image_h": "banner_h.png", "image_v": "banner_v.png",
            "banners": campaign([0, 2, 5, 9, 3]), "moreapps": more, "banner_version": 2, "banner_align": 0}
    for name, value in {"auth.json": auth, "campaign.json": campaign([1, 4, 6, 10, 11]),
                        "moreapps.json": more}.items():
        (ROOT / name).write_text(json.dumps(value, indent=1, ensure_ascii=False) + "\n")

if __name__ == "__main__":
    main()

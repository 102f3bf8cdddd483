#!/usr/bin/env python3
"""Writes the language files under assets/lang/ from the texts below.

Run it after editing a text: python3 tools/lang/write_lang_files.py
The files are UTF-8 with a byte-order mark, CR LF line endings and the end
marker as their last line, because the game's parser relies on all three.
"""
import pathlib
import sys

sys.dont_write_bytecode = True

from texts_game import GAME_TEXTS, LANGUAGE_NAMES
from texts_promo import PROMO_ONLY_TEXTS
from texts_gate import GATE_TEXTS

ROOT = pathlib.Path(__file__).resolve().parents[2]
LANG_DIR = ROOT / "assets" / "lang"
EXTENSION = ".txt"
END_MARKER = "// end of document DO NOT REMOVE THAT LINE"

GAME_KEYS = (pathlib.Path(__file__).with_name("game_keys.txt").read_text(encoding="utf-8").split())
EXTRA_KEYS = ["IDS_TR_WALLPAPER_SAVED", "IDS_TR_NEW", "IDS_TR_INSTALL"]
PROMO_KEYS = ["IDS_TR_MORE_GAMES", "IDS_TR_NEW", "IDS_TR_INSTALL"]
GATE_KEYS = ["IDS_TR_FOR_PARENTS", "IDS_TR_GATE_TAP_ANSWER", "IDS_TR_GATE_HOLD_BUTTON", "IDS_TR_GATE_HOLD"]

GAME_CODES = ["EN", "DA", "DE", "UK", "ES", "AR", "MX", "FR", "IT", "PL", "HU", "NL", "NB",
              "BR", "PT", "RU", "SV", "FI", "TR", "MS", "ZH", "JA", "KO", "ARA", "TH", "HI"]
PROMO_CODES = ["EN", "UK", "RU", "FR", "AR", "MX", "BR", "PT", "NL", "ZH", "DE", "ES", "IT",
               "JA", "PL", "SV", "TR", "KO", "ARA", "MS", "TH", "DA", "FI", "HU", "NB", "HI", "CS"]


def parse_block(code, block):
    pairs = []
    for raw in block.strip("\n").split("\n"):
        if not raw.strip():
            continue
        key, sep, text = raw.partition("=")
        if not sep:
            sys.exit(f"{code}: no '=' in {raw!r}")
        pairs.append(("IDS_TR_" + key, text))
    return pairs


def french_spacing(text):
    # A no-break space keeps "!" and "?" on the line of the word before them.
    return text.replace(" !", "\u00a0!").replace(" ?", "\u00a0?")


def check_text(code, key, text):
    if not text or text != text.strip() or "\\" in text or "\r" in text:
        sys.exit(f"{code} {key}: text {text!r} is empty, padded or holds a backslash")


def write_file(name, title, pairs):
    lines = [
        f"// Frybloom: {title}",
        "// One text per line as KEY=text; a backslash in a text starts a new line.",
        "// Lines starting with \"/\" or a space are comments. Every line ends in CR LF.",
        "",
    ]
    lines += [f"{key}={text}" for key, text in pairs]
    lines += ["", END_MARKER]
    data = "\ufeff" + "".join(line + "\r\n" for line in lines)
    (LANG_DIR / (name + EXTENSION)).write_bytes(data.encode("utf-8"))


def main():
    LANG_DIR.mkdir(parents=True, exist_ok=True)
    expected = GAME_KEYS + EXTRA_KEYS
    if len(GAME_KEYS) != 81:
        sys.exit("game_keys.txt must hold the 81 keys")
    game = {}
    for code in GAME_CODES:
        pairs = parse_block(code, GAME_TEXTS[code])
        if [k for k, _ in pairs] != expected:
            missing = set(expected) - {k for k, _ in pairs}
            extra = [k for k, _ in pairs if k not in expected]
            sys.exit(f"{code}: keys out of order, missing {sorted(missing)}, unknown {extra}")
        if code == "FR":
            pairs = [(k, french_spacing(t)) for k, t in pairs]
        for key, text in pairs:
            check_text(code, key, text)
        game[code] = dict(pairs)
        write_file("TranslateClass_" + code, "game texts, " + LANGUAGE_NAMES[code], pairs)
    for code in PROMO_CODES:
        if code in game:
            source = game[code]
        else:
            source = dict(parse_block(code, PROMO_ONLY_TEXTS[code]))
        pairs = [(key, source[key]) for key in PROMO_KEYS]
        for key, text in pairs:
            check_text(code, key, text)
        title = "cross-promotion texts, " + (LANGUAGE_NAMES.get(code) or PROMO_ONLY_TEXTS["names"][code])
        write_file("LocKORVANT_" + code, title, pairs)
    # The parents' gate has a file set of its own in the cross-promotion's languages.
    for code in PROMO_CODES:
        pairs = parse_block(code, GATE_TEXTS[code])
        if [k for k, _ in pairs] != GATE_KEYS:
            sys.exit(f"{code}: gate keys {[k for k, _ in pairs]}, not {GATE_KEYS}")
        for key, text in pairs:
            check_text(code, key, text)
        title = "parents' gate texts, " + (LANGUAGE_NAMES.get(code) or PROMO_ONLY_TEXTS["names"][code])
        write_file("LocGATE_" + code, title, pairs)
    print(f"wrote {len(GAME_CODES)} game files, {len(PROMO_CODES)} cross-promotion files and "
          f"{len(PROMO_CODES)} parents' gate files to {LANG_DIR}")


if __name__ == "__main__":
    main()

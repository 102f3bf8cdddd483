"""Cross-promotion texts of the languages the game itself does not offer."""

PROMO_ONLY_TEXTS = {
    "names": {"CS": "Czech"},
    "CS": """
MORE_GAMES=další hry
NEW=nové
INSTALL=instalovat
""",
}

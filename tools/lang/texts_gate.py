"""The parents' gate's texts, one block per language, keys without the IDS_TR_ prefix.

The gate addresses a grown-up: polite forms where a language has them, and
texts written as they are shown (the gate applies no case).
"""

GATE_TEXTS = {}

GATE_TEXTS["EN"] = """
FOR_PARENTS=For parents
GATE_TAP_ANSWER=To open this page, tap the answer:
GATE_HOLD_BUTTON=To open this page, hold the button for 3 seconds:
GATE_HOLD=HOLD
"""
GATE_TEXTS["UK"] = GATE_TEXTS["EN"]
GATE_TEXTS["RU"] = """
FOR_PARENTS=Для родителей
GATE_TAP_ANSWER=Чтобы открыть эту страницу, нажмите на ответ:
GATE_HOLD_BUTTON=Чтобы открыть эту страницу, удерживайте кнопку 3 секунды:
GATE_HOLD=ДЕРЖИТЕ
"""
GATE_TEXTS["FR"] = """
FOR_PARENTS=Pour les parents
GATE_TAP_ANSWER=Pour ouvrir cette page, touchez la réponse\u00a0:
GATE_HOLD_BUTTON=Pour ouvrir cette page, maintenez le bouton appuyé 3 secondes\u00a0:
GATE_HOLD=MAINTENIR
"""
GATE_TEXTS["ES"] = """
FOR_PARENTS=Para padres y madres
GATE_TAP_ANSWER=Para abrir esta página, toque la respuesta:
GATE_HOLD_BUTTON=Para abrir esta página, mantenga pulsado el botón 3 segundos:
GATE_HOLD=MANTENER
"""
GATE_TEXTS["AR"] = """
FOR_PARENTS=Para padres y madres
GATE_TAP_ANSWER=Para abrir esta página, toque la respuesta:
GATE_HOLD_BUTTON=Para abrir esta página, mantenga presionado el botón 3 segundos:
GATE_HOLD=MANTENER
"""
GATE_TEXTS["MX"] = GATE_TEXTS["AR"]
GATE_TEXTS["BR"] = """
FOR_PARENTS=Para os pais
GATE_TAP_ANSWER=Para abrir esta página, toque na resposta:
GATE_HOLD_BUTTON=Para abrir esta página, mantenha o botão pressionado por 3 segundos:
GATE_HOLD=SEGURE
"""
GATE_TEXTS["PT"] = """
FOR_PARENTS=Para os pais
GATE_TAP_ANSWER=Para abrir esta página, toque na resposta:
GATE_HOLD_BUTTON=Para abrir esta página, mantenha o botão premido durante 3 segundos:
GATE_HOLD=MANTER
"""
GATE_TEXTS["NL"] = """
FOR_PARENTS=Voor ouders
GATE_TAP_ANSWER=Tik op het antwoord om deze pagina te openen:
GATE_HOLD_BUTTON=Houd de knop 3 seconden ingedrukt om deze pagina te openen:
GATE_HOLD=HOUD VAST
"""
GATE_TEXTS["ZH"] = """
FOR_PARENTS=家长专用
GATE_TAP_ANSWER=要打开此页面，请点击答案：
GATE_HOLD_BUTTON=要打开此页面，请按住按钮 3 秒：
GATE_HOLD=按住
"""
GATE_TEXTS["DE"] = """
FOR_PARENTS=Für Eltern
GATE_TAP_ANSWER=Tippen Sie auf die Antwort, um diese Seite zu öffnen:
GATE_HOLD_BUTTON=Halten Sie den Knopf 3 Sekunden lang gedrückt, um diese Seite zu öffnen:
GATE_HOLD=HALTEN
"""
GATE_TEXTS["IT"] = """
FOR_PARENTS=Per i genitori
GATE_TAP_ANSWER=Per aprire questa pagina, tocca la risposta:
GATE_HOLD_BUTTON=Per aprire questa pagina, tieni premuto il pulsante per 3 secondi:
GATE_HOLD=TIENI PREMUTO
"""
GATE_TEXTS["JA"] = """
FOR_PARENTS=保護者の方へ
GATE_TAP_ANSWER=このページを開くには、答えをタップしてください。
GATE_HOLD_BUTTON=このページを開くには、ボタンを3秒間長押ししてください。
GATE_HOLD=長押し
"""
GATE_TEXTS["PL"] = """
FOR_PARENTS=Dla rodziców
GATE_TAP_ANSWER=Aby otworzyć tę stronę, dotknij odpowiedzi:
GATE_HOLD_BUTTON=Aby otworzyć tę stronę, przytrzymaj przycisk przez 3 sekundy:
GATE_HOLD=TRZYMAJ
"""
GATE_TEXTS["SV"] = """
FOR_PARENTS=För föräldrar
GATE_TAP_ANSWER=Tryck på svaret för att öppna sidan:
GATE_HOLD_BUTTON=Håll in knappen i 3 sekunder för att öppna sidan:
GATE_HOLD=HÅLL IN
"""
GATE_TEXTS["TR"] = """
FOR_PARENTS=Ebeveynler için
GATE_TAP_ANSWER=Bu sayfayı açmak için cevaba dokunun:
GATE_HOLD_BUTTON=Bu sayfayı açmak için düğmeyi 3 saniye basılı tutun:
GATE_HOLD=BASILI TUTUN
"""
GATE_TEXTS["KO"] = """
FOR_PARENTS=보호자용
GATE_TAP_ANSWER=이 페이지를 열려면 정답을 누르세요:
GATE_HOLD_BUTTON=이 페이지를 열려면 버튼을 3초 동안 누르고 계세요:
GATE_HOLD=길게 누르기
"""
GATE_TEXTS["ARA"] = """
FOR_PARENTS=للوالدين
GATE_TAP_ANSWER=لفتح هذه الصفحة، اضغط على الإجابة:
GATE_HOLD_BUTTON=لفتح هذه الصفحة، اضغط على الزر مع الاستمرار لمدة 3 ثوانٍ:
GATE_HOLD=اضغط
"""
GATE_TEXTS["MS"] = """
FOR_PARENTS=Untuk ibu bapa
GATE_TAP_ANSWER=Untuk membuka halaman ini, ketik jawapannya:
GATE_HOLD_BUTTON=Untuk membuka halaman ini, tekan dan tahan butang selama 3 saat:
GATE_HOLD=TAHAN
"""
GATE_TEXTS["TH"] = """
FOR_PARENTS=สำหรับผู้ปกครอง
GATE_TAP_ANSWER=แตะคำตอบเพื่อเปิดหน้านี้:
GATE_HOLD_BUTTON=กดปุ่มค้างไว้ 3 วินาทีเพื่อเปิดหน้านี้:
GATE_HOLD=กดค้าง
"""
GATE_TEXTS["DA"] = """
FOR_PARENTS=For forældre
GATE_TAP_ANSWER=Tryk på svaret for at åbne siden:
GATE_HOLD_BUTTON=Hold knappen inde i 3 sekunder for at åbne siden:
GATE_HOLD=HOLD INDE
"""
GATE_TEXTS["FI"] = """
FOR_PARENTS=Vanhemmille
GATE_TAP_ANSWER=Avaa sivu napauttamalla vastausta:
GATE_HOLD_BUTTON=Avaa sivu pitämällä painiketta painettuna 3 sekuntia:
GATE_HOLD=PIDÄ
"""
GATE_TEXTS["HU"] = """
FOR_PARENTS=Szülőknek
GATE_TAP_ANSWER=Az oldal megnyitásához koppintson a válaszra:
GATE_HOLD_BUTTON=Az oldal megnyitásához tartsa lenyomva a gombot 3 másodpercig:
GATE_HOLD=TARTSA
"""
GATE_TEXTS["NB"] = """
FOR_PARENTS=For foreldre
GATE_TAP_ANSWER=Trykk på svaret for å åpne siden:
GATE_HOLD_BUTTON=Hold knappen inne i 3 sekunder for å åpne siden:
GATE_HOLD=HOLD INNE
"""
GATE_TEXTS["HI"] = """
FOR_PARENTS=माता-पिता के लिए
GATE_TAP_ANSWER=यह पेज खोलने के लिए, उत्तर पर टैप करें:
GATE_HOLD_BUTTON=यह पेज खोलने के लिए, बटन को 3 सेकंड तक दबाए रखें:
GATE_HOLD=दबाए रखें
"""
GATE_TEXTS["CS"] = """
FOR_PARENTS=Pro rodiče
GATE_TAP_ANSWER=Chcete-li otevřít tuto stránku, klepněte na odpověď:
GATE_HOLD_BUTTON=Chcete-li otevřít tuto stránku, podržte tlačítko 3 sekundy:
GATE_HOLD=PODRŽTE
"""

# -*- coding: utf-8 -*-
"""Interface texts. Every key is the English text the game looks up in its section; each
language gives its translation. Format keys keep their printf conversions (%ld, %s)."""

LANGS = ["english", "spanish", "german", "portuguese", "french"]
ISO = {"english": "en", "spanish": "es", "german": "de", "portuguese": "pt", "french": "fr"}

# section -> key -> (english, spanish, german, portuguese, french)
TEXTS = {
    "start-page": {
        "SETTINGS": ("SETTINGS", "AJUSTES", "EINSTELLUNGEN", "DEFINIÇÕES", "RÉGLAGES"),
        "MEET THE FLEET": ("MEET THE FLEET", "LA FLOTA", "DIE FLOTTE", "A FROTA", "LA FLOTTE"),
        "QUIT": ("QUIT", "SALIR", "BEENDEN", "SAIR", "QUITTER"),
        # Under each level group: the best on any one map at the group's difficulty.
        "best": ("BEST: %ld", "RÉCORD: %ld", "REKORD: %ld", "RECORDE: %ld", "RECORD : %ld"),
    },
    "map-page": {
        "best": ("BEST: %ld", "RÉCORD: %ld", "REKORD: %ld", "RECORDE: %ld", "RECORD : %ld"),
        # A locked map: the landings on the map before it that open it, and that map's name.
        "locked": ("Land %ld on %s to open", "Aterriza %ld en %s para abrir", "%ld Landungen auf %s öffnen",
                   "Aterra %ld em %s para abrir", "Pose %ld avions sur %s pour ouvrir"),
    },
    "aldane": {
        "TRAINING": ("TRAINING", "ENTRENAMIENTO", "TRAINING", "TREINO", "ENTRAÎNEMENT"),
        "CLASSIC": ("CLASSIC", "CLÁSICO", "KLASSISCH", "CLÁSSICO", "CLASSIQUE"),
        "RUSH HOUR": ("RUSH HOUR", "HORA PUNTA", "STOSSZEIT", "HORA DE PONTA", "HEURE DE POINTE"),
        # The traffic line under each level group.
        "Light traffic": ("Light traffic", "Tráfico ligero", "Wenig Verkehr", "Tráfego leve", "Trafic léger"),
        "Busy traffic": ("Busy traffic", "Tráfico denso", "Viel Verkehr", "Tráfego intenso", "Trafic dense"),
        "Non-stop traffic": ("Non-stop traffic", "Tráfico sin pausa", "Verkehr ohne Pause", "Tráfego sem parar",
                             "Trafic non-stop"),
        # The maps (levels of the classic group).
        "Cedar Field": ("Cedar Field", "Campo de los Cedros", "Zedernfeld", "Campo dos Cedros", "Champ des Cèdres"),
        "Harbour Lights": ("Harbour Lights", "Luces del Puerto", "Hafenlichter", "Luzes do Porto", "Feux du Port"),
        "Frostpeak": ("Frostpeak", "Pico Helado", "Frostgipfel", "Pico Gelado", "Pic du Givre"),
        "Ember Isle": ("Ember Isle", "Isla Ascua", "Gluthinsel", "Ilha das Brasas", "Île des Braises"),
        "Gyre Platform": ("Gyre Platform", "Plataforma Giratoria", "Drehplattform", "Plataforma Giratória",
                          "Plateforme Tournante"),
        "Crosswind Valley": ("Crosswind Valley", "Valle del Viento Cruzado", "Seitenwindtal", "Vale do Vento Cruzado",
                             "Vallée du Vent de Travers"),
        "SKY WHALE": ("SKY WHALE", "BALLENA DEL CIELO", "HIMMELSWAL", "BALEIA DO CÉU", "BALEINE DU CIEL"),
        "CITY LINER": ("CITY LINER", "LÍNEA URBANA", "STADTFLIEGER", "LINHA URBANA", "LIGNE URBAINE"),
        "HOPPER": ("HOPPER", "SALTAMONTES", "HÜPFER", "SALTITÃO", "SAUTERELLE"),
        "DRAGONFLY": ("DRAGONFLY", "LIBÉLULA", "LIBELLE", "LIBÉLULA", "LIBELLULE"),
        "CLOUD CRUISER": ("CLOUD CRUISER", "CRUCERO DE NUBES", "WOLKENKREUZER", "CRUZEIRO DAS NUVENS", "CROISEUR DES NUAGES"),
        # Fleet designations are the models' own names: the same in every language.
        "Aldane Orvane 4": ("Aldane Orvane 4",) * 5,
        "Aldane Meridel 2": ("Aldane Meridel 2",) * 5,
        "Aldane Quillet R": ("Aldane Quillet R",) * 5,
        "Aldane Tirrel H": ("Aldane Tirrel H",) * 5,
        "Aldane Lumor Z": ("Aldane Lumor Z",) * 5,
        "Four-engine long-haul airliner": ("Four-engine long-haul airliner", "Cuatrimotor de largo radio",
                                           "Vierstrahliger Langstreckenjet", "Quadrimotor de longo curso",
                                           "Long-courrier quadriréacteur"),
        "Twin-engine medium airliner": ("Twin-engine medium airliner", "Bimotor de medio radio",
                                        "Zweistrahliger Mittelstreckenjet", "Bimotor de médio curso",
                                        "Moyen-courrier biréacteur"),
        "Regional jet": ("Regional jet", "Reactor regional", "Regionaljet", "Jato regional", "Avion régional"),
        "Light utility helicopter": ("Light utility helicopter", "Helicóptero utilitario ligero",
                                     "Leichter Mehrzweckhubschrauber", "Helicóptero utilitário ligeiro",
                                     "Hélicoptère léger polyvalent"),
        "Sightseeing airship": ("Sightseeing airship", "Dirigible turístico", "Rundflug-Luftschiff",
                                "Dirigível turístico", "Dirigeable touristique"),
        "TRAFFIC… TRAFFIC…": ("TRAFFIC… TRAFFIC…", "TRÁFICO… TRÁFICO…", "VERKEHR… VERKEHR…", "TRÁFEGO… TRÁFEGO…",
                              "TRAFIC… TRAFIC…"),
        "It is time to let the professionals take over!": (
            "It is time to let the professionals take over!",
            "¡Es hora de dejar paso a los profesionales!",
            "Zeit, dass die Profis übernehmen!",
            "Está na hora de deixar os profissionais assumirem!",
            "Place aux professionnels !"),
    },
    "loading": {
        "loading": ("LOADING…", "CARGANDO…", "LADEN…", "A CARREGAR…", "CHARGEMENT…"),
    },
    "meet-the-fleet-page": {
        "MEET THE FLEET": ("MEET THE FLEET", "LA FLOTA", "DIE FLOTTE", "A FROTA", "LA FLOTTE"),
        "Speed: %s": ("Speed: %s", "Velocidad: %s", "Geschwindigkeit: %s", "Velocidade: %s", "Vitesse : %s"),
        "Range: %s": ("Range: %s", "Alcance: %s", "Reichweite: %s", "Alcance: %s", "Autonomie : %s"),
    },
    "more-page": {
        "SETTINGS": ("SETTINGS", "AJUSTES", "EINSTELLUNGEN", "DEFINIÇÕES", "RÉGLAGES"),
        "SAFE AREA": ("SAFE AREA", "ZONA SEGURA", "SICHERER RAND", "ÁREA SEGURA", "ZONE SÛRE"),
        "music": ("MUSIC", "MÚSICA", "MUSIK", "MÚSICA", "MUSIQUE"),
        "sound-fx": ("SOUND FX", "EFECTOS", "EFFEKTE", "EFEITOS", "EFFETS"),
        "colour-blind": ("COLOUR-BLIND", "DALTONISMO", "FARBENBLIND", "DALTONISMO", "DALTONISME"),
        "language": ("LANGUAGE: %s", "IDIOMA: %s", "SPRACHE: %s", "IDIOMA: %s", "LANGUE : %s"),
        "TUTORIAL": ("TUTORIAL", "TUTORIAL", "ANLEITUNG", "TUTORIAL", "TUTORIEL"),
    },
    "language-selection-page": {
        "select-language": ("LANGUAGE", "IDIOMA", "SPRACHE", "IDIOMA", "LANGUE"),
        "english": ("English", "English", "English", "English", "English"),
        "spanish": ("Español", "Español", "Español", "Español", "Español"),
        "german": ("Deutsch", "Deutsch", "Deutsch", "Deutsch", "Deutsch"),
        "portuguese": ("Português", "Português", "Português", "Português", "Português"),
        "french": ("Français", "Français", "Français", "Français", "Français"),
    },
    "tutorial-page": {
        "TUTORIAL": ("TUTORIAL", "TUTORIAL", "ANLEITUNG", "TUTORIAL", "TUTORIEL"),
        "SKIP": ("SKIP", "SALTAR", "ÜBERSPRINGEN", "SALTAR", "PASSER"),
        "SELECT": ("SELECT", "SELECCIONA", "AUSWÄHLEN", "SELECIONA", "SÉLECTIONNE"),
        # The colours, and the setting that gives each of them a shape as well (the settings
        # page's own names for the setting and the page).
        "Touch an aircraft to take control of it. Every aircraft wears the colour of the runway it must land on. COLOUR-BLIND in SETTINGS gives each colour a shape too.": (
            "Touch an aircraft to take control of it. Every aircraft wears the colour of the runway it must land on. COLOUR-BLIND in SETTINGS gives each colour a shape too.",
            "Toca un avión para tomar el control. Cada avión lleva el color de la pista en la que debe aterrizar. Con DALTONISMO activado en AJUSTES, cada color tiene también una forma.",
            "Tippe ein Flugzeug an, um es zu steuern. Jedes trägt die Farbe der Piste, auf der es landen muss. FARBENBLIND in den EINSTELLUNGEN gibt jeder Farbe eine Form.",
            "Toca num avião para o controlar. Cada avião tem a cor da pista onde deve aterrar. Com DALTONISMO ligado nas DEFINIÇÕES, cada cor tem também uma forma.",
            "Touche un avion pour le contrôler. Chaque avion porte la couleur de la piste où il doit atterrir. Avec DALTONISME activé dans RÉGLAGES, chaque couleur a aussi sa forme."),
        "DRAW": ("DRAW", "DIBUJA", "ZEICHNEN", "DESENHA", "DESSINE"),
        "Keep your finger down and draw a flight path. The aircraft follows it.": (
            "Keep your finger down and draw a flight path. The aircraft follows it.",
            "Mantén el dedo y dibuja una ruta de vuelo. El avión la seguirá.",
            "Halte den Finger gedrückt und zeichne eine Flugroute. Das Flugzeug folgt ihr.",
            "Mantém o dedo pousado e desenha uma rota de voo. O avião segue-a.",
            "Garde le doigt appuyé et trace une trajectoire. L'avion la suit."),
        "LAND": ("LAND", "ATERRIZA", "LANDEN", "ATERRA", "ATTERRIS"),
        "Lead the path into the start of a runway of the same colour, along its arrows. Helicopters land on the round pads.": (
            "Lead the path into the start of a runway of the same colour, along its arrows. Helicopters land on the round pads.",
            "Lleva la ruta al inicio de una pista del mismo color, siguiendo sus flechas. Los helicópteros aterrizan en los círculos.",
            "Führe die Route an den Anfang einer Piste gleicher Farbe, entlang der Pfeile. Hubschrauber landen auf den runden Plätzen.",
            "Leva a rota ao início de uma pista da mesma cor, seguindo as setas. Os helicópteros aterram nos círculos.",
            "Amène la trajectoire au début d'une piste de même couleur, dans le sens des flèches. Les hélicoptères se posent sur les cercles."),
        "TAKE-OFF": ("TAKE-OFF", "DESPEGUE", "START", "DESCOLAGEM", "DÉCOLLAGE"),
        "An aircraft waiting on a runway shows a bubble that counts down. Touch it while the bubble shows: it takes off along the runway.": (
            "An aircraft waiting on a runway shows a bubble that counts down. Touch it while the bubble shows: it takes off along the runway.",
            "Un avión que espera en una pista muestra una burbuja con una cuenta atrás. Tócalo mientras se vea la burbuja: despegará a lo largo de la pista.",
            "Ein Flugzeug, das auf einer Piste wartet, zeigt eine Blase mit Countdown. Tippe es an, solange die Blase zu sehen ist: Es startet entlang der Piste.",
            "Um avião à espera numa pista mostra um balão com uma contagem decrescente. Toca nele enquanto o balão se vê: descola ao longo da pista.",
            "Un avion qui attend sur une piste affiche une bulle avec un compte à rebours. Touche-le tant que la bulle est là : il décolle le long de la piste."),
        "SPEED UP": ("SPEED UP", "ACELERA", "TEMPO", "ACELERA", "ACCÉLÈRE"),
        "Touch the fast-forward button to play at double speed. Never let two aircraft touch!": (
            "Touch the fast-forward button to play at double speed. Never let two aircraft touch!",
            "Toca el botón de avance rápido para jugar al doble de velocidad. ¡Que nunca se toquen dos aviones!",
            "Tippe auf Vorspulen, um doppelt so schnell zu spielen. Lass nie zwei Flugzeuge zusammenstoßen!",
            "Toca no botão de avanço rápido para jogar ao dobro da velocidade. Nunca deixes dois aviões tocarem-se!",
            "Touche l'avance rapide pour jouer deux fois plus vite. Ne laisse jamais deux avions se toucher !"),
    },
    "landing-label": {
        "NICE!": ("NICE!", "¡BIEN!", "SCHÖN!", "BOA!", "BIEN !"),
        "SMOOTH!": ("SMOOTH!", "¡SUAVE!", "SANFT!", "SUAVE!", "EN DOUCEUR !"),
        "GREAT LANDING!": ("GREAT LANDING!", "¡GRAN ATERRIZAJE!", "TOLLE LANDUNG!", "GRANDE ATERRAGEM!", "SUPER ATTERRISSAGE !"),
        "TOUCHDOWN!": ("TOUCHDOWN!", "¡TOMA DE TIERRA!", "AUFGESETZT!", "TOQUE NA PISTA!", "POSÉ !"),
        "WELL DONE!": ("WELL DONE!", "¡BIEN HECHO!", "GUT GEMACHT!", "MUITO BEM!", "BRAVO !"),
        "PERFECT!": ("PERFECT!", "¡PERFECTO!", "PERFEKT!", "PERFEITO!", "PARFAIT !"),
        "NIGHT OWL!": ("NIGHT OWL!", "¡BÚHO NOCTURNO!", "NACHTEULE!", "CORUJA NOTURNA!", "OISEAU DE NUIT !"),
        "SLIPPERY!": ("SLIPPERY!", "¡RESBALA!", "RUTSCHIG!", "ESCORREGADIO!", "ÇA GLISSE !"),
        "STEADY!": ("STEADY!", "¡FIRME!", "RUHIG!", "FIRME!", "STABLE !"),
        "PHEW!": ("PHEW!", "¡UF!", "PUH!", "UFA!", "OUF !"),
        "HOT LANDING!": ("HOT LANDING!", "¡ATERRIZAJE CALIENTE!", "HEISSE LANDUNG!", "ATERRAGEM QUENTE!", "ATTERRISSAGE BRÛLANT !"),
        "CROSSWIND!": ("CROSSWIND!", "¡VIENTO CRUZADO!", "SEITENWIND!", "VENTO CRUZADO!", "VENT DE TRAVERS !"),
        "ROUND AND ROUND!": ("ROUND AND ROUND!", "¡VUELTA Y VUELTA!", "RUND UND RUND!", "À VOLTA, À VOLTA!", "ÇA TOURNE !"),
    },
    "safe-area": {
        "msg": ("Screen edges hiding the game? Change the SAFE AREA in SETTINGS.",
                "¿Los bordes tapan el juego? Ajusta la ZONA SEGURA en AJUSTES.",
                "Rand verdeckt das Spiel? SICHERER RAND in den EINSTELLUNGEN.",
                "As margens tapam o jogo? Ajusta a ÁREA SEGURA nas DEFINIÇÕES.",
                "Les bords cachent le jeu ? Règle la ZONE SÛRE dans RÉGLAGES."),
    },
    "game-over": {
        "game-over": ("GAME OVER", "FIN DEL JUEGO", "SPIEL VORBEI", "FIM DO JOGO", "PARTIE TERMINÉE"),
        "score": ("LANDED: %ld", "ATERRIZADOS: %ld", "GELANDET: %ld", "ATERRADOS: %ld", "POSÉS : %ld"),
        "high-score": ("BEST: %ld", "RÉCORD: %ld", "REKORD: %ld", "RECORDE: %ld", "RECORD : %ld"),
        "new-record": ("NEW RECORD!", "¡NUEVO RÉCORD!", "NEUER REKORD!", "NOVO RECORDE!", "NOUVEAU RECORD !"),
    },
    "watch": {
        "replay": ("REPLAY ×2", "REPETICIÓN ×2", "WIEDERHOLUNG ×2", "REPETIÇÃO ×2", "REDIFFUSION ×2"),
        "skip": ("SKIP", "SALTAR", "ÜBERSPRINGEN", "SALTAR", "PASSER"),
        "skipping": ("TO THE END…", "HASTA EL FINAL…", "ZUM ENDE…", "ATÉ AO FIM…", "JUSQU'À LA FIN…"),
    },
    "game-interface": {
        "paused": ("PAUSED", "PAUSA", "PAUSE", "PAUSA", "PAUSE"),
    },
    "number-format": {
        # How figures are written: "," between thousands, "." before decimals in English.
        ",": (",", ".", ".", "\u00a0", "\u00a0"),
        ".": (".", ",", ",", ",", ","),
    },
    "game-score": {
        "planes-landed": ("LANDED: %ld", "ATERRIZADOS: %ld", "GELANDET: %ld", "ATERRADOS: %ld", "POSÉS : %ld"),
        "top-score": ("BEST: %ld", "RÉCORD: %ld", "REKORD: %ld", "RECORDE: %ld", "RECORD : %ld"),
    },
}


def table(lang):
    i = LANGS.index(lang)
    return {sec: {k: v[i] for k, v in keys.items()} for sec, keys in TEXTS.items()}

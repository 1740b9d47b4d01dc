{"keywords": [], "properties": {"_Vignette_Color": "color", "_Vignette_Center": "vector", "_Vignette_Settings": "vector"},
 "pass": "the front end blends towards _Vignette_Color outside a soft circle around _Vignette_Center (runtime/render/ImagePass)"}

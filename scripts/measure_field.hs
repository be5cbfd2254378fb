# The field for measuring: continued from a save whose period runs, the
# time-away overlay until the next tick hides it, a harvest, then ten
# seconds of the field at rest with the class representative's animation.
start
frames 9
write-save evnowserihu=2&imanorank=857&senzokuhisyo=2&kyoukan=3&sisetu=2&situtyou=4&itema=5&seito1=1&seito3=1&k1=3&k6=5&k10=2&k20=17&point=12345&lvkanopi=12&kizutuzu=31&timeset=4&hun=1700003600000&timhouti=1699999000000
tap bt_entersaido
frames 9
tap bt_enter
frames 11
wait 3000
press mk1
move mk2
move mk6
release
frames 240

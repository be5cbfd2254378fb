# Screenshots of every screen, for the desktop smoke test: run by
# `harvest --script` from the build's desktop folder, into screenshots/.
start
screenshot screenshots/01-loading.png
frames 9
print position
screenshot screenshots/02-title.png
# The field, continued from a save whose period runs: first the overlay of
# the time away, then the field with a harvest under way.
write-save evnowserihu=2&imanorank=857&senzokuhisyo=2&kyoukan=3&sisetu=2&situtyou=4&itema=5&seito1=1&seito3=1&k1=3&k6=5&k10=2&k20=17&point=12345&lvkanopi=12&kizutuzu=31&timeset=4&hun=1700003600000&timhouti=1699999000000
tap bt_entersaido
frames 9
tap bt_enter
frames 11
print position haneiflg
screenshot screenshots/03-field-time-away.png
wait 1000
press mk1
frames 2
screenshot screenshots/04-field.png
release
# The council: its main page, the five purchase pages and the gallery,
# then the picture book.
tap bt_enterue1
frames 2
screenshot screenshots/05-council.png
tap bt_menu1
frames 2
tap bt_menu7
frames 1
screenshot screenshots/06-secretary-page.png
tap bt_menu11
tap bt_menu13
tap bt_menu11
tap bt_menu10
frames 2
tap bt_menu2
frames 2
screenshot screenshots/07-instructor-page.png
tap bt_menu24
frames 2
tap bt_menu3
frames 2
screenshot screenshots/08-facility-page.png
tap bt_menu38
frames 2
tap bt_menu4
frames 2
screenshot screenshots/09-room-chief-page.png
tap bt_menu52
frames 2
tap bt_menu5
frames 2
screenshot screenshots/10-item-shop.png
tap bt_menu60
frames 2
tap bt_iintyogal
frames 2
screenshot screenshots/11-gallery.png
tap bt_iintyoback
frames 2
tap bt_enterue2
frames 2
print position
tap bt_enterue3
frames 2
screenshot screenshots/12-picture-book.png
tap bt_zukan14
frames 2
# A scene: help, on its first text line and on its three-way choice.
serihu 2
frames 6
tap bt_serihu
frames 6
screenshot screenshots/13-scene.png
tap bt_serihu
frames 6
tap bt_serihu
frames 6
tap bt_serihu
frames 6
tap bt_serihu
frames 6
tap bt_serihu
frames 6
tap bt_serihu
frames 6
tap bt_serihu
frames 6
tap bt_serihu
frames 6
tap bt_serihu
frames 6
tap bt_serihu
frames 6
tap bt_serihu
frames 6
tap bt_serihu
frames 6
frames 20
screenshot screenshots/14-scene-choice.png

# Screenshots of every screen, for the desktop smoke test: run by
# `harvest --script` from the build's desktop folder, into screenshots/.
start
screenshot screenshots/01-loading.png
frames 9
print position
screenshot screenshots/02-title.png

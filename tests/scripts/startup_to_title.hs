# From the first start to the title, and the state there.
start
print position
frames 8
print position
frames 1
print position label rate
print point imanorank evnowserihu rndno hun timeset

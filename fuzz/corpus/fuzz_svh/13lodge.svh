[panorama]
format=svh 1
picture=3lodge.jpg
projection=cylindrical
vfov=76.292
left=0
viewfov=60

[hotspot]
name=@guide
label=Talk to the hunting guide
rect=172, 188, -14, 12
direction=180

[hotspot]
name=!store
label=Outfitter's store
rect=214, 236, -10, 10
direction=225

[hotspot]
name=@outfitter
label=Talk to the outfitter
rect=244, 256, -12, 12
direction=250

[hotspot]
name=*licence
label=Licences and tags
rect=281, 299, -8, 8
direction=290

[hotspot]
name=+records
label=Record book
rect=322, 338, -4, 14
direction=330

[hotspot]
name=%test
label=Hunter safety test
rect=13, 27, -8, 8
direction=20

[hotspot]
name=$movie
label=Watch the hunting film
rect=52, 68, -6, 10
direction=60

[hotspot]
name=&range
label=Target range
rect=92, 108, -10, 10
direction=100

[hotspot]
name=^camp
label=Go to camp
rect=131, 149, -12, 12
direction=140

# camp, written by the content generator
[panorama]
format=svh 1
picture=Pcamp.jpg
projection=cylindrical
vfov=76.3
left=0

[hotspot]
name=^3lodge
label=Lodge
rect=170, 190, -8, 6

[hotspot]
name=~PPOI31
polygon=350 -4, 10 -4, 5 3
direction=0

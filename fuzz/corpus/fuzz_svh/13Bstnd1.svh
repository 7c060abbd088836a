[panorama]
format=svh 1
picture=3Bstnd1.jpg
projection=cylindrical
vfov=76.292
left=0
viewfov=60

[hotspot]
name=^camp
label=Back to camp
rect=352, 8, -12, 2
direction=0

[hotspot]
name=~Bpoi10
rect=85, 95, -9, -2
direction=90

[hotspot]
name=~Bpoi11
rect=105, 115, -9, -2
direction=110

[hotspot]
name=~Bpoi12
rect=125, 135, -9, -2
direction=130

[hotspot]
name=~Bpoi13
rect=146.5, 153.5, -5, 0
direction=150

[hotspot]
name=~Bpoi14
rect=166.5, 173.5, -5, 0
direction=170

[hotspot]
name=~Bpoi15
rect=186.5, 193.5, -5, 0
direction=190

[hotspot]
name=~Bpoi16
rect=207.5, 212.5, -3, 1
direction=210

[hotspot]
name=~Bpoi17
rect=227.5, 232.5, -3, 1
direction=230

[hotspot]
name=~Bpoi18
rect=247.5, 252.5, -3, 1
direction=250

[hotspot]
name=~Bpoi19
rect=267.5, 272.5, -3, 1
direction=270

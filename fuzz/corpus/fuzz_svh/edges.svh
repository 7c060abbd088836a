[panorama]
format=svh 1
picture=P.png
projection=cylindrical
vfov=60
left=180
viewfov=45
[hotspot]
name=:0
rect=-1e308, 1e308, -1, 1
[hotspot]
name= spaced 
label=  x  
rect=350,10,-2,2
direction=-725.5

Standard 03 Vereine	3	6	6	T	
1	1	2	3
2	2	3	1
3	3	1	2
4	4	3	2
5	5	1	3
6	6	2	1
